#include "game/daycycle/PersistFlashLightFromGameplayController.h"

#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"
#include "game/kit/NVX_Flashlight.h"

using namespace eng;

namespace {
GamePlayController* Controller() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->scene().FindObjectOfType<GamePlayController>() : nullptr;
}
}  // namespace

void PersistFlashLightFromGameplayController::Start() {
    light_ = GetComponent<NVX_Flashlight>();
    controller_ = Controller();
    NVX_Flashlight* light = light_.get();
    GamePlayController* c = controller_.get();
    if (!light || !c) return;
    light->currentHealth = c->LastBatteryHealth;
    // A flashlight the player had stays his; one the template gives him he has anyway.
    light->hasFlashlight = light->hasFlashlight || c->LastHasFlashlight;
    day_ = c->CurrentDayCount;
    applied_ = true;
}

// As the shotgun's carrier: every frame's end and the removal, and only while its day lasts.
void PersistFlashLightFromGameplayController::Store() {
    NVX_Flashlight* light = light_.get();
    GamePlayController* c = controller_.get();
    if (!applied_ || !c || c->CurrentDayCount != day_ || !light || light->IsDestroyed()) return;
    c->LastBatteryHealth = light->currentHealth;
    c->LastHasFlashlight = light->hasFlashlight;
}

void PersistFlashLightFromGameplayController::LateUpdate() { Store(); }
void PersistFlashLightFromGameplayController::OnDestroy() { Store(); }

ENG_REGISTER(PersistFlashLightFromGameplayController)
void PersistFlashLightFromGameplayController::Bind(ClassBuilder<PersistFlashLightFromGameplayController>& c) { (void)c; }
