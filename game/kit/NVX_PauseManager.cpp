/*
 * Switches the game between paused and running: the shared GamePaused flag, the time halt, the
 * cursor and the panel change together. PauseGame and ResumeGame each do nothing if their state
 * already holds, so holds and releases of the halt stay paired however often they are called.
 */
#include "game/kit/NVX_PauseManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_RaycastManager.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

// A pause left set by the previous scene must not freeze the new one's input.
void NVX_PauseManager::Start() {
    GamePaused = false;
    // Hiding a panel that contains this object would switch this behaviour off along with it.
    if (GameObject* p = PausePanel.get(); p && !Holds(p)) p->SetActive(false);
}

// Walks from this object up to the root. The object itself counts, so a panel that is this very
// object is held too.
bool NVX_PauseManager::Holds(const GameObject* g) const {
    for (const GameObject* p = &gameObject(); p; p = p->transform().parentObject())
        if (p == g) return true;
    return false;
}

void NVX_PauseManager::Update() {
    if (!readsPauseKey || !Input::GetButtonDown("PauseMenu")) return;
    if (GamePaused) ResumeGame();
    else PauseGame();
}

void NVX_PauseManager::PauseGame() {
    if (GamePaused) return;
    // Open screens are closed first, so the cursor settings made further down are the last ones
    // written.
    if (NVX_InventoryManager::inventoryOpen)
        if (auto* inv = FindObjectOfType<NVX_InventoryManager>()) inv->CloseInventory();
    if (auto* ray = FindObjectOfType<NVX_RaycastManager>()) {
        if (NVX_RaycastManager::UsingSecurityCam) ray->CloseCam();
        if (NVX_RaycastManager::ReadingPaper) ray->ClosePaper();
        if (NVX_RaycastManager::ExaminingObject) ray->PutDownObject();
    }
    GamePaused = true;
    // Halting screens slow the game down to almost nothing rather than stopping it.
    TimeHalt::Hold(kHalt);
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
    if (GameObject* p = PausePanel.get()) p->SetActive(true);
}

void NVX_PauseManager::ResumeGame() {
    if (!GamePaused) return;
    GamePaused = false;
    TimeHalt::Release(kHalt);
    // The cursor is locked and hidden whatever its state was before the pause, as that state is
    // not saved.
    Cursor::lockState = CursorLockMode::Locked;
    Cursor::visible = false;
    if (GameObject* p = PausePanel.get(); p && !Holds(p)) p->SetActive(false);
}

ENG_REGISTER(NVX_PauseManager)
void NVX_PauseManager::Bind(ClassBuilder<NVX_PauseManager>& c) {
    c.field("PausePanel", &NVX_PauseManager::PausePanel)
        .field("readsPauseKey", &NVX_PauseManager::readsPauseKey)
        .op("PauseGame", &NVX_PauseManager::PauseGame)
        .op("ResumeGame", &NVX_PauseManager::ResumeGame);
}
