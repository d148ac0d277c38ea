/*
 * Switches a level button between locked and open and keeps its highlight in step with the chosen
 * level. The button's place among its siblings is its level number, so reordering the buttons in
 * the scene changes which level each one marks.
 */
#include "game/menus/LevelSelectionButton.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Selectable.h"
#include "game/menus/SelectionSceneButtons.h"

using namespace eng;

namespace {
// Goes through the object and all its descendants, so nested controls follow the lock as well.
// Unlocking turns every one of them on, whatever its state was before.
void SetInteractable(GameObject& g, bool on) {
    for (Selectable* s : g.GetComponents<Selectable>()) s->interactable = on;
    for (GameObject* child : g.transform().children()) SetInteractable(*child, on);
}
}  // namespace

void LevelSelectionButton::LockButton() {
    locked = true;
    SetInteractable(gameObject(), false);
    if (GameObject* l = Lock.get()) l->SetActive(true);
}

void LevelSelectionButton::UnlockButton() {
    locked = false;
    SetInteractable(gameObject(), true);
    if (GameObject* l = Lock.get()) l->SetActive(false);
}

// Looked up once here because Update needs it every frame; if none is found, the highlight stays
// off.
void LevelSelectionButton::Start() { selection_ = FindObjectOfType<SelectionSceneButtons>(); }

// The highlight follows the level the selection holds.
void LevelSelectionButton::Update() {
    GameObject* mark = Selected.get();
    if (!mark) return;
    SelectionSceneButtons* sel = selection_.get();
    const int index = gameObject().transform().GetSiblingIndex();
    // A locked button is not marked even when the selection holds its number.
    const bool on = sel && !locked && sel->sLevelNo == index;
    // Calls SetActive only on a change, not every frame.
    if (mark->activeSelf() != on) mark->SetActive(on);
}

ENG_REGISTER(LevelSelectionButton)
void LevelSelectionButton::Bind(ClassBuilder<LevelSelectionButton>& c) {
    c.field("Lock", &LevelSelectionButton::Lock)
        .field("t", &LevelSelectionButton::t)
        .field("Selected", &LevelSelectionButton::Selected)
        .field("locked", &LevelSelectionButton::locked)
        .op("LockButton", &LevelSelectionButton::LockButton)
        .op("UnlockButton", &LevelSelectionButton::UnlockButton);
}
