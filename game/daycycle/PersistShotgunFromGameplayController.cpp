#include "game/daycycle/PersistShotgunFromGameplayController.h"

#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"
#include "game/weapons/NVX_PumpShotgun.h"

using namespace eng;

void PersistShotgunFromGameplayController::Start() {
    shotgun_ = GetComponent<NVX_PumpShotgun>();
    NVX_PumpShotgun* gun = shotgun_.get();
    if (!gun) return;
    // The shotgun's own start fills the tube; whichever starts first, the carried values win.
    if (gun->started()) Apply();
    else pending_ = true;
}

void PersistShotgunFromGameplayController::Update() {
    if (!pending_) return;
    if (NVX_PumpShotgun* gun = shotgun_.get(); gun && gun->started()) Apply();
}

void PersistShotgunFromGameplayController::Apply() {
    pending_ = false;
    NVX_PumpShotgun* gun = shotgun_.get();
    GamePlayController* c = FindObjectOfType<GamePlayController>();
    if (!gun || !c) return;
    gun->ammoLeft = c->LastShotgunBulletsCount;
    gun->currentAmmo = c->LastShotgunBulletsCountCurrent;
}

void PersistShotgunFromGameplayController::OnDestroy() {
    NVX_PumpShotgun* gun = shotgun_.get();
    Engine* e = Engine::CurrentOrNull();
    GamePlayController* c = e ? e->scene().FindObjectOfType<GamePlayController>() : nullptr;
    if (!gun || !c || pending_) return;
    c->LastShotgunBulletsCount = gun->ammoLeft;
    c->LastShotgunBulletsCountCurrent = gun->currentAmmo;
}

ENG_REGISTER(PersistShotgunFromGameplayController)
void PersistShotgunFromGameplayController::Bind(ClassBuilder<PersistShotgunFromGameplayController>& c) { (void)c; }
