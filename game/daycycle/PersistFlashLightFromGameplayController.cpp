#include "game/daycycle/PersistFlashLightFromGameplayController.h"

#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"
#include "game/kit/NVX_Flashlight.h"

using namespace eng;

void PersistFlashLightFromGameplayController::Start() {
    light_ = GetComponent<NVX_Flashlight>();
    NVX_Flashlight* light = light_.get();
    GamePlayController* c = FindObjectOfType<GamePlayController>();
    if (!light || !c) return;
    light->currentHealth = c->LastBatteryHealth;
    // A flashlight the player had stays his; one the template gives him he has anyway.
    light->hasFlashlight = light->hasFlashlight || c->LastHasFlashlight;
    applied_ = true;
}

void PersistFlashLightFromGameplayController::OnDestroy() {
    NVX_Flashlight* light = light_.get();
    Engine* e = Engine::CurrentOrNull();
    GamePlayController* c = e ? e->scene().FindObjectOfType<GamePlayController>() : nullptr;
    if (!light || !c || !applied_) return;
    c->LastBatteryHealth = light->currentHealth;
    c->LastHasFlashlight = light->hasFlashlight;
}

ENG_REGISTER(PersistFlashLightFromGameplayController)
void PersistFlashLightFromGameplayController::Bind(ClassBuilder<PersistFlashLightFromGameplayController>& c) { (void)c; }
