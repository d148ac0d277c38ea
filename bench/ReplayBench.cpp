// What recording and replaying cost on the Playground: a frame alone, a frame while recording
// (the sample kept), and the state hash a second takes at each end.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Replay.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StateHash.h"

using namespace eng;

namespace {

constexpr float kDt = 0.015625f;

std::unique_ptr<Engine> Playground() {
    Log::SetEchoLevel(LogLevel::Error);
    Prefs::Reset();
    Random::Seed(1);
    auto e = std::make_unique<Engine>();
    e->LoadSceneNow("Playground");
    e->RunFrames(128, kDt);   // past the opening: the player and the clown are there
    Input::Script().SetAxis("Vertical", 1);
    return e;
}

void BM_Replay_PlaygroundFrame(benchmark::State& state) {
    auto e = Playground();
    for (auto _ : state) e->Frame(kDt);
    Input::Script().Reset();
}
BENCHMARK(BM_Replay_PlaygroundFrame)->Unit(benchmark::kMicrosecond);

void BM_Replay_PlaygroundFrameRecorded(benchmark::State& state) {
    auto e = Playground();
    Recording header;
    Recorder rec(*e, header);
    rec.Start();
    for (auto _ : state) e->Frame(kDt);   // a hash every 64th frame included
    state.counters["frames"] = double(rec.recording().frames.size());
    Input::Script().Reset();
}
BENCHMARK(BM_Replay_PlaygroundFrameRecorded)->Unit(benchmark::kMicrosecond);

void BM_Replay_PlaygroundStateHash(benchmark::State& state) {
    auto e = Playground();
    size_t objects = e->scene().objects().size();
    for (auto _ : state) benchmark::DoNotOptimize(StateHash(*e));
    state.counters["objects"] = double(objects);
    Input::Script().Reset();
}
BENCHMARK(BM_Replay_PlaygroundStateHash)->Unit(benchmark::kMicrosecond);

}  // namespace
