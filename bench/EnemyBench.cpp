// One clown's frame in the clown test house: its brain's per-frame step, the agent's walk and
// the sight's step with its rays, called as the frame calls them. Beside it, what the pieces cost
// alone (one sight ray, one path query) and the whole frame of the scene.
#include <benchmark/benchmark.h>

#include "engine/core/Prefs.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/enemy/RayofSight.h"
#include "game/enemy/ScaryClownAI.h"

namespace {
using namespace eng;

constexpr float kDt = 1.0f / 60.0f;
const Vec3 kClownStart{6, 0, 14};

// The test house on its first day: the medium clown at its initial position, the player on the
// porch out of its sight unless a benchmark moves him into the hall.
struct House {
    Engine engine;
    Ref<ScaryClownAI> ai;
    Ref<RayofSight> sight;
    Ref<NavAgent> agent;
    Ref<GameObject> clown, player;
    NavMeshSystem* nav = nullptr;

    House() {
        Log::SetEcho(false);
        Prefs::Reset();
        Prefs::SetInt("DifficultyLevel", 2);
        if (!engine.LoadSceneNow("ClownTest")) std::abort();
        engine.RunFrames(72, kDt);   // the opening, the first day's start, the clown's Start
        clown = Find("ClownEnemy");
        player = Find("Player");
        if (!clown || !player) std::abort();
        ai = clown->GetComponent<ScaryClownAI>();
        sight = clown->GetComponent<RayofSight>();
        agent = clown->GetComponent<NavAgent>();
        nav = NavMeshSystem::Current();
        Time::deltaTime = kDt;
    }
    // The clown's share of a frame, in the frame's order.
    void ClownFrame() {
        ai->Update();
        nav->AfterUpdate();
        sight->LateUpdate();
    }
    void PutClownBack() {
        agent->Warp(kClownStart);
        clown->transform().SetEulerAngles({0, 180, 0});
    }
};

// Seen from 15 units: the alert is on, the brain re-targets the player every frame, the agent
// re-plans and runs, one sight ray reaches him. Put back before it gets close enough to attack.
void BM_ClownFramePursuit(benchmark::State& state) {
    House h;
    h.player->transform().SetPosition({6, 1, -1});
    h.PutClownBack();
    h.ClownFrame();   // turns to him
    h.ClownFrame();   // the alert
    if (!h.ai->isInHighAlertZone) state.SkipWithError("the clown did not see the player");
    long resets = 0;
    for (auto _ : state) {
        h.ClownFrame();
        if (h.sight->distance < 7) {
            state.PauseTiming();
            h.PutClownBack();
            ++resets;
            state.ResumeTiming();
        }
    }
    if (!h.ai || !h.ai->isFollowingPlayer()) state.SkipWithError("the clown stopped hunting");
    state.counters["resets"] = double(resets);
}
BENCHMARK(BM_ClownFramePursuit)->Unit(benchmark::kMicrosecond);

// Out of sight, on its way to a start point: every body point's ray fails against the porch wall.
void BM_ClownFrameRounds(benchmark::State& state) {
    House h;
    h.ai->GetBackToFarthestStartPoint();
    for (auto _ : state) {
        h.ClownFrame();
        if (!h.ai->MoveToGO) {   // arrived: send it round again
            state.PauseTiming();
            h.PutClownBack();
            h.ai->GetBackToFarthestStartPoint();
            state.ResumeTiming();
        }
    }
    if (h.sight->isInSight) state.SkipWithError("the clown saw the player");
}
BENCHMARK(BM_ClownFrameRounds)->Unit(benchmark::kMicrosecond);

// What the sight pays at the least each frame: one ray from the eye to the player's head.
void BM_SightRayBaseline(benchmark::State& state) {
    House h;
    h.player->transform().SetPosition({6, 1, -1});
    const Vec3 eye = h.sight->Eye->transform().position();
    const Vec3 head = h.player->transform().Find("Camera")->position();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast(eye, head - eye, 100, ~layers::Bit(RayofSight::kIgnoredLayer), hit));
}
BENCHMARK(BM_SightRayBaseline);

// What the brain pays each frame to renew its movement command: one path query across the hall.
void BM_PathQueryBaseline(benchmark::State& state) {
    House h;
    for (auto _ : state) benchmark::DoNotOptimize(h.agent->SetDestination({6, 0, -1}));
}
BENCHMARK(BM_PathQueryBaseline);

// The whole frame of the scene while the clown makes its rounds: everything else the frame runs
// (physics step, the player's behaviours, animation, audio, the GUI pass) around the clown.
void BM_ClownTestSceneFrame(benchmark::State& state) {
    House h;
    for (auto _ : state) h.engine.Frame(kDt);
    if (!Find("ClownEnemy")) state.SkipWithError("the clown is gone");
}
BENCHMARK(BM_ClownTestSceneFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the clown switched off: the difference is the clown's share.
void BM_ClownTestSceneFrameWithoutClownBaseline(benchmark::State& state) {
    House h;
    h.clown->SetActive(false);
    for (auto _ : state) h.engine.Frame(kDt);
}
BENCHMARK(BM_ClownTestSceneFrameWithoutClownBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
