#include "game/daycycle/PersistShotgunFromGameplayController.h"

#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"
#include "game/weapons/NVX_PumpShotgun.h"

using namespace eng;

namespace {
GamePlayController* Controller() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->scene().FindObjectOfType<GamePlayController>() : nullptr;
}
}  // namespace

void PersistShotgunFromGameplayController::Start() {
    shotgun_ = GetComponent<NVX_PumpShotgun>();
    controller_ = Controller();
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
    GamePlayController* c = controller_.get();
    if (!gun || !c) return;
    gun->ammoLeft = c->LastShotgunBulletsCount;
    gun->currentAmmo = c->LastShotgunBulletsCountCurrent;
    day_ = c->CurrentDayCount;
    known_ = true;
}

// The controller holds the values as of every frame's end, and once more at the removal. A death
// and the next day's start can fall in one frame, before the old player is removed; a carrier of
// a day that is over then leaves the values to the new day's.
void PersistShotgunFromGameplayController::Store() {
    NVX_PumpShotgun* gun = shotgun_.get();
    GamePlayController* c = controller_.get();
    if (!known_ || !c || c->CurrentDayCount != day_) return;
    if (gun && !gun->IsDestroyed()) {
        c->LastShotgunBulletsCount = gun->ammoLeft;
        c->LastShotgunBulletsCountCurrent = gun->currentAmmo;
    }
}

void PersistShotgunFromGameplayController::LateUpdate() { Store(); }
void PersistShotgunFromGameplayController::OnDestroy() { Store(); }

ENG_REGISTER(PersistShotgunFromGameplayController)
void PersistShotgunFromGameplayController::Bind(ClassBuilder<PersistShotgunFromGameplayController>& c) { (void)c; }
