// Ray casts against a static world of 2,025 boxes (a 45 x 45 field of crates and pillars), with
// the baseline of the same rays tested against every box by brute force.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"

namespace {
using namespace eng;

struct BoxWorld {
    Engine engine;
    std::vector<Vec3> origins, directions;
    std::vector<std::pair<Vec3, Vec3>> boxes;   // centre, half size
    BoxWorld() {
        Log::SetEcho(false);
        uint32_t seed = 12345;
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        GameObject* floor = engine.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
        for (int x = 0; x < 45; ++x)
            for (int z = 0; z < 45; ++z) {
                if (x == 0 && z == 0) continue;   // the floor makes it 2,025
                Vec3 size(0.5f + rnd() * 1.5f, 0.5f + rnd() * 3, 0.5f + rnd() * 1.5f);
                Vec3 pos(-90 + x * 4 + rnd(), size.y / 2, -90 + z * 4 + rnd());
                GameObject* g = engine.CreateObject("Box");
                g->transform().SetPosition(pos);
                g->transform().SetEulerAngles({0, rnd() * 90, 0});
                g->AddComponent<BoxCollider>()->size = size;
                boxes.push_back({pos, size * 0.5f});
            }
        for (int i = 0; i < 4096; ++i) {   // eye-height rays in every direction, 30 units long
            origins.push_back({-90 + rnd() * 180, 1.5f, -90 + rnd() * 180});
            float a = rnd() * 6.2831853f;
            directions.push_back(glm::normalize(Vec3(std::cos(a), (rnd() - 0.5f) * 0.2f, std::sin(a))));
        }
        engine.Frame(0.02f);
    }
};

// Queries go to the current engine, which is whichever framed or was made last: another
// benchmark's engine may still be alive, so each benchmark binds this one.
BoxWorld& World() {
    static BoxWorld w;
    w.engine.MakeCurrent();
    return w;
}

void BM_Raycast2000Boxes(benchmark::State& state) {
    BoxWorld& w = World();
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        size_t k = i++ & 4095;
        hits += Physics::Raycast(w.origins[k], w.directions[k], 30, layers::kAll, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["rays/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast2000Boxes);

// Baseline: one ray against the bounding boxes of all 2,024 crates, no tree.
void BM_RaycastBruteForceBaseline(benchmark::State& state) {
    BoxWorld& w = World();
    size_t i = 0;
    for (auto _ : state) {
        size_t k = i++ & 4095;
        Vec3 o = w.origins[k], inv = 1.0f / w.directions[k];
        float best = 30;
        for (auto& [c, h] : w.boxes) {
            Vec3 t1 = (c - h - o) * inv, t2 = (c + h - o) * inv;
            Vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
            float enter = std::max({lo.x, lo.y, lo.z, 0.0f}), exit = std::min({hi.x, hi.y, hi.z});
            if (enter <= exit && enter < best) best = enter;
        }
        benchmark::DoNotOptimize(best);
    }
    state.counters["rays/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaycastBruteForceBaseline);

void BM_RaycastAll2000Boxes(benchmark::State& state) {
    BoxWorld& w = World();
    size_t i = 0;
    for (auto _ : state) {
        size_t k = i++ & 4095;
        auto all = Physics::RaycastAll(w.origins[k], w.directions[k], 30, layers::kAll);
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(BM_RaycastAll2000Boxes);

void BM_OverlapSphere2000Boxes(benchmark::State& state) {
    BoxWorld& w = World();
    size_t i = 0;
    for (auto _ : state) {
        auto found = Physics::OverlapSphere(w.origins[i++ & 4095], 5);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_OverlapSphere2000Boxes);

}  // namespace

namespace {
// One frame of 0.02 s (one physics step) with the 2,025 static boxes and nothing moving: the cost
// of keeping the world in step with the scene.
void BM_FrameWith2000StaticBoxes(benchmark::State& state) {
    BoxWorld& w = World();
    for (auto _ : state) w.engine.Frame(0.02f);
}
BENCHMARK(BM_FrameWith2000StaticBoxes)->Unit(benchmark::kMicrosecond);

// The same frame with 50 bodies falling and bouncing on the floor between the boxes.
void BM_FrameWith50Bodies(benchmark::State& state) {
    BoxWorld& w = World();
    std::vector<GameObject*> balls;
    for (int i = 0; i < 50; ++i) {
        GameObject* g = w.engine.CreateObject("Ball");
        g->transform().SetPosition({-88.0f + float(i % 10) * 4, 5.0f + float(i / 10), -88.0f + float(i / 10) * 4});
        g->AddComponent<SphereCollider>()->radius = 0.3f;
        g->AddComponent<Rigidbody>();
        balls.push_back(g);
    }
    for (auto _ : state) w.engine.Frame(0.02f);
    for (GameObject* g : balls) w.engine.Destroy(g);
    w.engine.Frame(0.02f);
}
BENCHMARK(BM_FrameWith50Bodies)->Unit(benchmark::kMicrosecond);
}  // namespace
