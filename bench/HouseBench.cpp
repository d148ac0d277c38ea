// A whole level's frame headless (no drawing, no sound: the day cycle, the player, the clowns'
// brains, sight, agents and voices, physics, animation, the UI) while the clown hunts the
// player, and the same frame with 1, 10 and 100 clowns hunting, to show that the cost grows
// with the clowns and no faster. The level is "Gameplay" (the house); HOUSE_SCENE names
// another (Playground, PuzzleHouse).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Prefs.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "game/enemy/ScaryClownAI.h"

namespace {
using namespace eng;

constexpr float kDt = 1.0f / 60.0f;

const char* SceneName() {
    const char* s = std::getenv("HOUSE_SCENE");
    return s && *s ? s : "Gameplay";
}

struct Hunt {
    Engine engine;
    Ref<GameObject> player;
    std::vector<Ref<ScaryClownAI>> clowns;
    std::vector<Vec3> homes;   // where each clown is put back before it can strike
    std::string error;

    explicit Hunt(int count, bool hunting = true) {
        Log::SetEcho(false);
        Prefs::Reset();
        Prefs::SetInt("DifficultyLevel", 2);
        if (!engine.LoadSceneNow(SceneName())) {
            error = std::string("the scene ") + SceneName() + " did not load";
            return;
        }
        // The opening, the first day's start: a player and a clown.
        ScaryClownAI* first = nullptr;
        for (int i = 0; i < 3000 && !(first && player); ++i) {
            engine.Frame(kDt);
            first = engine.scene().FindObjectOfType<ScaryClownAI>();
            player = engine.scene().FindWithTag("Player");
        }
        if (!first || !player) {
            error = "no day started: no player or no clown";
            return;
        }
        clowns.push_back(first);
        // More clowns spread over the navigation mesh: the house's rooms around the first one.
        Vec3 centre = first->transform().position();
        uint32_t seed = 7;
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        for (int i = 1; i < count; ++i) {
            NavMeshHit hit;
            Vec3 want = centre;
            for (int tries = 0; tries < 20; ++tries) {
                Vec3 p = centre + Vec3((rnd() - 0.5f) * 30, 0, (rnd() - 0.5f) * 30);
                if (NavMesh::SamplePosition(p, hit, 2)) {
                    want = hit.position;
                    break;
                }
            }
            GameObject* c = engine.Instantiate(first->gameObject(), want, Quat(1, 0, 0, 0));
            if (auto* ai = c->GetComponent<ScaryClownAI>()) clowns.push_back(ai);
        }
        engine.Frame(kDt);
        for (auto& c : clowns) homes.push_back(c->transform().position());
        if (hunting) StartHunting();
    }

    // What the sight does when it spots the player: the alert and the pursuit.
    void StartHunting() {
        for (auto& c : clowns)
            if (ScaryClownAI* ai = c.get()) {
                ai->TestPlaySightAlertSound();
                ai->StartFollowPlayer();
            }
    }
    // Before any clown is close enough to strike, it goes back where it started.
    int PutBackTheNearOnes() {
        int n = 0;
        if (!player) return 0;
        const Vec3 p = player->transform().position();
        for (size_t i = 0; i < clowns.size(); ++i) {
            ScaryClownAI* ai = clowns[i].get();
            if (!ai || glm::length(ai->transform().position() - p) > 7) continue;
            if (NavAgent* a = ai->GetComponent<NavAgent>()) a->Warp(homes[i]);
            ++n;
        }
        return n;
    }
    bool allHunting() const {
        for (auto& c : clowns)
            if (!c || !c->isFollowingPlayer()) return false;
        return true;
    }
};

void RunHunt(benchmark::State& state, int count, bool hunting = true) {
    Hunt h(count, hunting);
    if (!h.error.empty()) {
        state.SkipWithError(h.error.c_str());
        return;
    }
    h.engine.MakeCurrent();
    long resets = 0;
    for (auto _ : state) {
        h.engine.Frame(kDt);
        state.PauseTiming();
        resets += h.PutBackTheNearOnes();
        if (!h.player) break;
        if (hunting && !h.allHunting()) h.StartHunting();
        state.ResumeTiming();
    }
    if (!h.player || !h.player->activeInHierarchy()) state.SkipWithError("the player is gone: a clown struck");
    else if (hunting && !h.allHunting()) state.SkipWithError("the clowns stopped hunting");
    state.counters["clowns"] = double(h.clowns.size());
    state.counters["resets"] = double(resets);
}

// The level's frame with its clown hunting the player.
void BM_HouseFrameHunting(benchmark::State& state) { RunHunt(state, 1); }
BENCHMARK(BM_HouseFrameHunting)->Unit(benchmark::kMicrosecond);

// The same with 1, 10 and 100 clowns, all hunting.
void BM_HouseFrameClowns(benchmark::State& state) { RunHunt(state, int(state.range(0))); }
BENCHMARK(BM_HouseFrameClowns)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// 1, 10 and 100 clowns on their rounds through the house, none of them hunting.
void BM_HouseFrameClownsOnRounds(benchmark::State& state) { RunHunt(state, int(state.range(0)), false); }
BENCHMARK(BM_HouseFrameClownsOnRounds)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Baseline: the level's frame with no clown at all (the day cycle, the player, the house).
void BM_HouseFrameWithoutClownBaseline(benchmark::State& state) {
    Hunt h(1);
    if (!h.error.empty()) {
        state.SkipWithError(h.error.c_str());
        return;
    }
    for (auto& c : h.clowns)
        if (c) c->gameObject().SetActive(false);
    h.engine.MakeCurrent();
    for (auto _ : state) h.engine.Frame(kDt);
}
BENCHMARK(BM_HouseFrameWithoutClownBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
