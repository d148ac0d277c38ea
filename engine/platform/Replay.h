#pragma once
// Exact recording and replay of a run. A Recorder keeps what the input layer samples every
// frame, with the frame's real time, the web results handed to the game and the state hash of
// every second; a Player hands those frames back to the input layer in place of the devices,
// answers the game's web requests from the recording and checks each second's hash.
//
//   Recorder rec(engine, header);            // before the start scene loads
//   engine.LoadSceneNow(...);                // and whatever else the start does
//   rec.Start();
//   ... frames (a window, a script, the headless loop) ...
//   SaveRecording(path, rec.Finish(), error);
//
//   UseRecordedPrefs(recording); Random::Seed(recording.seed); Engine engine;
//   Player play(engine, recording);          // before the start scene loads
//   engine.LoadSceneNow(recording.scene);
//   ReplayResult r = play.Run();             // r.divergedSecond > 0: the first second that differs
//
// Both pin the calendar time (WallClock) to the recorded start and take over the web
// requests from construction on, so what the start scene asks is covered too. What is
// recorded is input; what a console script changes directly between frames (set, call,
// broadcast) is not, and a replay of such a run diverges (docs/replay.md).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/platform/Recording.h"
#include "engine/scene/Engine.h"
#include "engine/services/WebRequest.h"

namespace eng {

class ReplaySystem;

// Both ends of a replay see the end of every frame and the scenes loaded from outside.
class ReplayListener {
public:
    virtual ~ReplayListener() = default;
    virtual void FrameDone() = 0;
    virtual void LoadedOutsideFrames(const std::string& scene) { (void)scene; }
};

class Recorder final : public InputTap, public ReplayListener, public WebTap {
public:
    // `header` carries how the run starts (seed, fixed step, scene, touch, quality); the
    // preferences and the calendar time are taken now.
    Recorder(Engine& engine, Recording header);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;

    // Records every frame from here on.
    void Start();
    // Stops recording; the final hash is the state now.
    Recording Finish();
    const Recording& recording() const { return rec_; }

    void Sampled(InputSystem& input) override;
    void FrameDone() override;
    void LoadedOutsideFrames(const std::string& scene) override;
    bool Replaying() const override { return false; }
    void Delivered(uint64_t ordinal, const WebResponse& r) override;

private:
    void Detach();
    Engine& engine_;
    Recording rec_;
    std::vector<std::string> loads_;
    std::vector<std::pair<uint64_t, WebResponse>> web_;   // came between frames: go with the next
    double elapsed_ = 0;
    bool attached_ = false, inFrame_ = false, finished_ = false;
};

struct ReplayResult {
    bool played = false;           // false: the recording could not be played (`error`)
    bool matched = false;          // every second and the end hashed as recorded
    uint64_t divergedSecond = 0;   // the first second that differs (the last partial one counts too)
    uint64_t expected = 0, actual = 0;
    size_t frames = 0;             // frames played
    std::vector<uint64_t> hashes;  // every second's hash as replayed
    uint64_t finalHash = 0;
    std::string error;
};

class Player final : public InputTap, public ReplayListener, public WebTap {
public:
    Player(Engine& engine, const Recording& rec);   // `rec` must outlive the player
    ~Player() override;
    Player(const Player&) = delete;

    // Plays every frame; stops after the first second whose hash differs.
    ReplayResult Run();

    const InputFrame* Replace() override { return &current_; }
    void FrameDone() override;
    bool Replaying() const override { return true; }
    std::vector<std::pair<uint64_t, WebResponse>> Due() override;

private:
    Engine& engine_;
    const Recording& rec_;
    InputFrame current_;
    size_t frame_ = 0, nextHash_ = 0;
    bool inFrame_ = false;
    ReplayResult result_;
};

// Sets the preferences store to the recording's start: unbound, so a replay never writes the
// player's own preferences.
void UseRecordedPrefs(const Recording& rec);

// The lines printed at the end of a recorded or replayed run: one per second, then the end
// (left out when 0: a replay that stopped at a diverged second has no end).
std::string HashReport(const std::vector<uint64_t>& perSecond, uint64_t finalHash);

}  // namespace eng
