// The weapons in the shooting range: one shotgun shot (the alert, ten pellets, the hit table,
// the marks and the messages) against the clown and against the wall, and a whole second of the
// range's frames with the pistol firing on automatic. The marks come from the scene's pool: the
// first shells make them, later ones move them.
#include <benchmark/benchmark.h>

#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "game/enemy/RayofSight.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/weapons/NVX_FireWeapon.h"
#include "game/weapons/NVX_PumpShotgun.h"
#include "game/weapons/NVX_WeaponsManager.h"

namespace {
using namespace eng;

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kShotgun = "Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun";
constexpr const char* kPistol = "Player/MouseLook/CamHolder/Camera/WeaponSway/Pistol";

// The range on its first day, the clown blinded on its dais, the weapon of `slot` in hand.
struct Range {
    Engine engine;
    Ref<ScaryClownAI> clown;

    explicit Range(int slot) {
        Log::SetEcho(false);
        Prefs::Reset();
        if (!engine.LoadSceneNow("ShootingRange")) std::abort();
        engine.RunFrames(40, kDt);
        GameObject* c = Find("ClownEnemy");
        if (!c) std::abort();
        clown = c->GetComponent<ScaryClownAI>();
        c->GetComponent<RayofSight>()->InSightDistance = 0;
        c->transform().SetPosition({0, 0.5f, 12});
        Input::Script().Key(slot == 1 ? KeyCode::Alpha1 : KeyCode::Alpha2, true);
        engine.Frame(kDt);
        Input::Script().Key(slot == 1 ? KeyCode::Alpha1 : KeyCode::Alpha2, false);
        engine.RunFrames(60, kDt);
        if (Find("Player")->GetComponent<NVX_WeaponsManager>()->activeItemSlot != slot) std::abort();
    }
    // Lets the marks of the shots so far expire (hidden, back in the pool), out of the timing.
    void ClearMarks() {
        engine.RunFrames(5, 1.0f);
        Log::Clear();
    }
};

void Shots(benchmark::State& state, bool atClown, bool marks = true) {
    Range r(1);
    auto* gun = Find(kShotgun)->GetComponent<NVX_PumpShotgun>();
    if (!marks) gun->Bulletmarks = {};
    if (!atClown) Find("ClownEnemy")->transform().SetPosition({5, 0.5f, 14});   // out of the line
    long n = 0;
    for (auto _ : state) {
        gun->nextShotTime = 0;
        gun->currentAmmo = 5;
        if (ScaryClownAI* c = r.clown.get()) c->Health = 1e9f;
        gun->AlertAllDueToSound();
        gun->FireShotgun();
        // A pump gun fires a shell every half second or so: eight shells' marks show at once
        // before the first of them go, four seconds on.
        if (++n % 8 == 0) {
            state.PauseTiming();
            r.ClearMarks();
            state.ResumeTiming();
        }
    }
    state.counters["pellets"] = benchmark::Counter(double(n * gun->pelletsPerShot), benchmark::Counter::kIsRate);
}

void BM_ShotgunShotAtTheClown(benchmark::State& state) { Shots(state, true); }
BENCHMARK(BM_ShotgunShotAtTheClown)->Unit(benchmark::kMicrosecond);

void BM_ShotgunShotAtTheWall(benchmark::State& state) { Shots(state, false); }
BENCHMARK(BM_ShotgunShotAtTheWall)->Unit(benchmark::kMicrosecond);

// The same shots with no mark templates: what the rays, the hit table and the messages cost.
void BM_ShotgunShotAtTheClownWithoutMarks(benchmark::State& state) { Shots(state, true, false); }
BENCHMARK(BM_ShotgunShotAtTheClownWithoutMarks)->Unit(benchmark::kMicrosecond);
void BM_ShotgunShotAtTheWallWithoutMarks(benchmark::State& state) { Shots(state, false, false); }
BENCHMARK(BM_ShotgunShotAtTheWallWithoutMarks)->Unit(benchmark::kMicrosecond);

// A second (60 frames) of the whole range with the pistol on automatic, ten shots a second, all
// at the clown: every behaviour, physics, the clown, the marks, the GUI pass.
void BM_RangeSecondOfAutomaticFire(benchmark::State& state) {
    Range r(2);
    auto* gun = Find(kPistol)->GetComponent<NVX_FireWeapon>();
    gun->currentMode = fireMode::AUTO;
    gun->fireRate = 0.1f;
    Input::Script().Press("WeaponShoot");
    int before = gun->bulletsLeft;
    long shots = 0;
    for (auto _ : state) {
        gun->bulletsLeft = 1000;
        before = gun->bulletsLeft;
        if (ScaryClownAI* c = r.clown.get()) c->Health = 1e9f;
        r.engine.RunFrames(60, kDt);
        shots += before - gun->bulletsLeft;
        state.PauseTiming();
        Log::Clear();
        state.ResumeTiming();
    }
    state.counters["shots/s"] = double(shots) / double(state.iterations());
}
BENCHMARK(BM_RangeSecondOfAutomaticFire)->Unit(benchmark::kMillisecond);

}  // namespace
