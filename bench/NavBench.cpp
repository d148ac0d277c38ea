// The navigation mesh of a two-storey house of 40 rooms (5 x 4 rooms of 5 x 5 m per storey,
// doorways in every inner wall, a ramp up through the first room), and a path across it.
#include <benchmark/benchmark.h>

#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

namespace {
using namespace eng;

constexpr int kCols = 5, kRows = 4;
constexpr float kRoom = 5, kWall = 0.2f, kWallHeight = 2.8f, kStorey = 3, kDoor = 1.2f;

void Box(Engine& e, Vec3 center, Vec3 size, Vec3 euler = Vec3(0)) {
    GameObject* g = e.CreateObject("Part");
    g->transform().SetPosition(center);
    g->transform().SetEulerAngles(euler);
    g->AddComponent<BoxCollider>()->size = size;
}

// A wall along X (alongX) or Z from `a` to `b` at height `y`, with a doorway in the middle if asked.
void Wall(Engine& e, Vec3 a, float length, bool alongX, float y, bool door) {
    auto piece = [&](float from, float to) {
        float mid = (from + to) / 2, len = to - from;
        Vec3 c = alongX ? Vec3(a.x + mid, y + kWallHeight / 2, a.z) : Vec3(a.x, y + kWallHeight / 2, a.z + mid);
        Box(e, c, alongX ? Vec3(len, kWallHeight, kWall) : Vec3(kWall, kWallHeight, len));
    };
    if (!door) return piece(0, length);
    piece(0, length / 2 - kDoor / 2);
    piece(length / 2 + kDoor / 2, length);
}

void BuildHouse(Engine& e) {
    float w = kCols * kRoom, d = kRows * kRoom;
    Box(e, {w / 2, -0.1f, d / 2}, {w, 0.2f, d});   // ground slab, top at 0
    for (int s = 0; s < 2; ++s) {
        float y = s * kStorey;
        if (s == 1)   // upper slab in room tiles, leaving the stairwell over room (0, 0) open
            for (int c = 0; c < kCols; ++c)
                for (int r = 0; r < kRows; ++r)
                    if (c || r) Box(e, {(c + 0.5f) * kRoom, y - 0.1f, (r + 0.5f) * kRoom}, {kRoom, 0.2f, kRoom});
        Wall(e, {0, 0, 0}, w, true, y, false);
        Wall(e, {0, 0, d}, w, true, y, false);
        Wall(e, {0, 0, 0}, d, false, y, false);
        Wall(e, {w, 0, 0}, d, false, y, false);
        for (int c = 1; c < kCols; ++c)
            for (int r = 0; r < kRows; ++r) Wall(e, {c * kRoom, 0, r * kRoom}, kRoom, false, y, true);
        for (int r = 1; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) Wall(e, {c * kRoom, 0, r * kRoom}, kRoom, true, y, !(s == 0 && c == 0));
    }
    // The ramp climbs along +Z through room (0, 0) onto the upper floor of room (0, 1).
    float run = 4.0f, angle = std::atan2(kStorey, run);
    float len = std::sqrt(run * run + kStorey * kStorey);
    Box(e, {2.5f, kStorey / 2 - 0.1f, kRoom - run / 2}, {1.6f, 0.2f, len}, {-angle * math::kRad2Deg, 0, 0});
}

struct House {
    Engine engine;
    House() {
        Log::SetEcho(false);
        BuildHouse(engine);
        engine.Frame(0.02f);
        NavMeshSystem::Current()->Build();
    }
};

// Queries go to the current engine, which is whichever framed or was made last: another
// benchmark's engine may still be alive, so each benchmark binds this one.
House& TheHouse() {
    static House h;
    h.engine.MakeCurrent();
    return h;
}

void BM_NavBuildHouse40Rooms(benchmark::State& state) {
    House& h = TheHouse();
    NavMeshSystem* nav = NavMeshSystem::Current();
    for (auto _ : state) benchmark::DoNotOptimize(nav->Build());
    state.counters["polygons"] = nav->polygonCount();
    state.counters["colliders"] = double(h.engine.GetSystem<PhysicsWorld>()->colliders().size());
}
BENCHMARK(BM_NavBuildHouse40Rooms)->Unit(benchmark::kMillisecond);

// Ground floor far corner to the upper floor's far corner: up the ramp and through eight doorways.
void BM_NavPathAcrossHouse(benchmark::State& state) {
    TheHouse();
    Vec3 from(24, 0, 19), to(24, kStorey, 19);
    NavMeshPath path;
    for (auto _ : state) {
        NavMesh::CalculatePath(from, to, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["complete"] = path.status == NavMeshPathStatus::PathComplete;
    state.counters["corners"] = double(path.corners.size());
    state.counters["length"] = path.length();
}
BENCHMARK(BM_NavPathAcrossHouse)->Unit(benchmark::kMicrosecond);

// Baseline: the nearest-polygon look-up that every path query does twice.
void BM_NavSamplePositionBaseline(benchmark::State& state) {
    TheHouse();
    NavMeshHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::SamplePosition({12, 0.3f, 8}, hit, 1));
}
BENCHMARK(BM_NavSamplePositionBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
