/*
 * Captures a run as sampled input, frame times, web results and state hashes, then feeds it back
 * and checks that the engine reaches the same states. In a frame, the input system calls its tap
 * first, where Recorder stores the sample or Player supplies one, and ReplaySystem reports the
 * frame's end to the same object, which hashes the state when a second completes. Recorder and
 * Player take the web tap and the clock on construction, but the input tap and the listener slot
 * only in Start or Run, and one engine serves one of them at a time. Hashes agree only if both
 * sides load the same scenes between the same frames.
 */
#include "engine/platform/Replay.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/StateHash.h"

namespace eng {

// Runs last in every frame, so the hash of a second sees the whole frame, GUI pass included.
class ReplaySystem : public EngineSystem {
public:
    explicit ReplaySystem(Engine& e) : engine_(e) {}
    int Order() const override { return 1000; }
    void EndGUI() override {
        if (listener) listener->FrameDone();
    }
    void SceneLoaded(const Value&) override {
        // Loads inside a frame follow from the game; one between frames came from outside.
        if (listener && engine_.phase() == 0) listener->LoadedOutsideFrames(engine_.sceneName());
    }
    ReplayListener* listener = nullptr;

private:
    Engine& engine_;
};
ENG_SYSTEM(ReplaySystem)

namespace {
// A developer's aid: with CLOWNHOUSE_REPLAY_DUMP=DIR both ends write the state of every second
// as text (DIR/record-N.txt, DIR/replay-N.txt), so a diff shows what diverged.
void Dump(Engine& e, const char* side, uint64_t second) {
    // Unset and empty both mean no dump, so normal runs skip building the state text.
    const char* dir = std::getenv("CLOWNHOUSE_REPLAY_DUMP");
    if (!dir || !*dir) return;
    std::string path = fmt::format("{}/{}-{}.txt", dir, side, second);
    if (!Files::WriteAtomic(path, StateText(e))) Log::Warning("Replay: cannot write {}", path);
}

// Whole seconds of real frame time elapsed: the same sum of the same recorded times in both runs.
uint64_t Seconds(double elapsed) { return uint64_t(std::floor(elapsed + 1e-9)); }
}  // namespace

// ---- recording ---------------------------------------------------------------------------

Recorder::Recorder(Engine& engine, Recording header) : engine_(engine), rec_(std::move(header)) {
    // A header taken from an earlier recording may bring its frames along; the new run has to
    // start with none.
    rec_.frames.clear();
    rec_.hashes.clear();
    rec_.endLoads.clear();
    rec_.prefs = Prefs::All();
    // A clock of 0 means not chosen and becomes the current time. The pin below uses the stored
    // value, so the run sees exactly the time a replay will pin.
    if (!rec_.clock) rec_.clock = int64_t(std::time(nullptr));
    WallClock::Pin(std::time_t(rec_.clock));
    WebRequest::SetTap(this);
}

void Recorder::Start() {
    if (attached_ || finished_) return;
    auto* input = engine_.GetSystem<InputSystem>();
    auto* sys = engine_.GetSystem<ReplaySystem>();
    if (!input || !sys) {
        Log::Error("Recording: the engine has no input system");
        return;
    }
    if (input->tap() || sys->listener) {
        Log::Error("Recording: a recording or a replay already runs on this engine");
        return;
    }
    // Frames refer to these names by index, so the tables are filled before the first sample
    // arrives.
    for (auto& b : input->bindings().buttons) rec_.buttons.push_back(b.name);
    for (auto& a : input->bindings().axes) rec_.axes.push_back(a.name);
    input->SetTap(this);
    sys->listener = this;
    attached_ = true;
}

Recorder::~Recorder() {
    Detach();
    WebRequest::SetTap(nullptr);
    WallClock::Unpin();
}

void Recorder::Detach() {
    if (!attached_) return;
    attached_ = false;
    // Each slot is cleared only while it still points here, so another owner's tap or listener
    // stays in place.
    if (auto* input = engine_.GetSystem<InputSystem>(); input && input->tap() == this) input->SetTap(nullptr);
    if (auto* sys = engine_.GetSystem<ReplaySystem>(); sys && sys->listener == this) sys->listener = nullptr;
}

void Recorder::Sampled(InputSystem& input) {
    if (rec_.frames.size() >= Recording::kMaxFrames) {
        Log::Warning("Recording: {} frames recorded, the most a recording holds; the rest of the run is not recorded",
                     rec_.frames.size());
        Detach();
        return;
    }
    // Everything queued since the previous frame moves into this one, since a replay must load
    // those scenes before playing it. The clears make the moved-from vectors certainly empty for
    // the next gap.
    Recording::Frame f = rec_.FromInput(input.Capture(), engine_.realDeltaTime());
    f.loads = std::move(loads_);
    loads_.clear();
    f.web = std::move(web_);
    web_.clear();
    rec_.frames.push_back(std::move(f));
    inFrame_ = true;
}

void Recorder::Delivered(uint64_t ordinal, const WebResponse& r) {
    if (finished_) return;
    // inFrame_ is set only after a frame has been pushed, so back() exists here.
    if (attached_ && inFrame_) rec_.frames.back().web.push_back({ordinal, r});
    else web_.push_back({ordinal, r});   // a poll between frames (the console's "ads wait")
}

void Recorder::FrameDone() {
    if (!inFrame_) return;
    inFrame_ = false;
    uint64_t before = Seconds(elapsed_);
    elapsed_ += double(rec_.frames.back().dt);
    uint64_t now = Seconds(elapsed_);
    if (now == before) return;
    // A long frame may end several seconds at once: each gets the same state.
    uint64_t h = StateHash(engine_);
    // With 0.9 s elapsed, a frame of 2.3 s gives 3.2 s: seconds 1, 2 and 3 all get this frame's
    // index and the same hash.
    for (uint64_t s = before + 1; s <= now; ++s) rec_.hashes.push_back({s, rec_.frames.size() - 1, h});
    Dump(engine_, "record", now);
}

void Recorder::LoadedOutsideFrames(const std::string& scene) { loads_.push_back(scene); }

Recording Recorder::Finish() {
    // A second call skips this block and returns the same recording without hashing again.
    if (attached_) {
        Detach();
        // Scenes loaded after the last frame have no next frame to go with, yet they shape the
        // state hashed below.
        rec_.endLoads = std::move(loads_);
        loads_.clear();
        if (!web_.empty())
            Log::Warning("Recording: {} web results came after the last frame and are not kept", web_.size());
        web_.clear();
        rec_.finalHash = StateHash(engine_);
    }
    finished_ = true;
    return rec_;
}

// ---- replay ------------------------------------------------------------------------------

Player::Player(Engine& engine, const Recording& rec) : engine_(engine), rec_(rec) {
    WallClock::Pin(std::time_t(rec_.clock));
    WebRequest::SetTap(this);
}

std::vector<std::pair<uint64_t, WebResponse>> Player::Due() {
    // Once a frame, in the frame's first step, as the recording's poll was.
    if (!inFrame_ || frame_ >= rec_.frames.size()) return {};
    // Clearing the flag makes a second poll in the same frame return nothing, so no result is
    // delivered twice.
    inFrame_ = false;
    return rec_.frames[frame_].web;
}

Player::~Player() {
    WebRequest::SetTap(nullptr);
    WallClock::Unpin();
    if (auto* input = engine_.GetSystem<InputSystem>(); input && input->tap() == this) input->SetTap(nullptr);
    if (auto* sys = engine_.GetSystem<ReplaySystem>(); sys && sys->listener == this) sys->listener = nullptr;
}

ReplayResult Player::Run() {
    result_ = {};
    auto* input = engine_.GetSystem<InputSystem>();
    auto* sys = engine_.GetSystem<ReplaySystem>();
    if (!input || !sys || input->tap() || sys->listener) {
        result_.error = "a recording or a replay already runs on this engine";
        return result_;
    }
    // A missing binding only warns; whether it matters shows in the hashes.
    for (const std::string& b : rec_.buttons)
        if (!input->HasButton(b)) Log::Warning("Replay: the recorded input button \"{}\" is not bound here", b);
    for (const std::string& a : rec_.axes)
        if (!input->HasAxis(a)) Log::Warning("Replay: the recorded input axis \"{}\" is not bound here", a);
    input->SetTap(this);
    sys->listener = this;
    result_.played = true;
    auto load = [&](const std::string& scene) {
        if (engine_.LoadSceneNow(scene)) return true;
        result_.played = false;
        result_.error = "the scene \"" + scene + "\" could not be loaded";
        return false;
    };
    bool stop = false;
    for (frame_ = 0; frame_ < rec_.frames.size() && !stop; ++frame_) {
        const Recording::Frame& f = rec_.frames[frame_];
        for (const std::string& scene : f.loads)
            if (!load(scene)) stop = true;
        if (stop) break;
        // Replace hands out a pointer to current_, so it must hold this frame's input before the
        // engine runs the frame.
        current_ = rec_.ToInput(f);
        inFrame_ = true;
        engine_.Frame(f.dt);
        inFrame_ = false;
        ++result_.frames;
        // FrameDone sets divergedSecond from inside the Frame call above.
        stop = result_.divergedSecond != 0;
    }
    input->SetTap(nullptr);
    sys->listener = nullptr;
    if (!result_.played || result_.divergedSecond) return result_;
    for (const std::string& scene : rec_.endLoads)
        if (!load(scene)) return result_;
    result_.finalHash = StateHash(engine_);
    if (result_.finalHash != rec_.finalHash) {
        // The seconds all matched, so the difference lies in the partial one after them: with 3
        // hashed seconds this reports 4, with none 1.
        result_.divergedSecond = rec_.hashes.empty() ? 1 : rec_.hashes.back().second + 1;
        result_.expected = rec_.finalHash;
        result_.actual = result_.finalHash;
        return result_;
    }
    result_.matched = true;
    return result_;
}

void Player::FrameDone() {
    // Walks the hashes with a cursor, relying on their ascending frame order. A long frame may own
    // several entries, and all are checked before the next frame.
    while (nextHash_ < rec_.hashes.size() && rec_.hashes[nextHash_].afterFrame == frame_) {
        const Recording::Hash& want = rec_.hashes[nextHash_++];
        uint64_t h = StateHash(engine_);
        result_.hashes.push_back(h);
        Dump(engine_, "replay", want.second);
        // Only the first mismatch is kept; later entries of the same frame are still hashed and
        // dumped.
        if (h != want.value && !result_.divergedSecond) {
            result_.divergedSecond = want.second;
            result_.expected = want.value;
            result_.actual = h;
        }
    }
}

// ---- both ends ---------------------------------------------------------------------------

void UseRecordedPrefs(const Recording& rec) {
    // The reset has to come before the sets, or it would wipe what they stored.
    Prefs::Reset();
    for (auto& [key, e] : rec.prefs) {
        if (auto* i = std::get_if<int32_t>(&e)) Prefs::SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&e)) Prefs::SetFloat(key, *f);
        else Prefs::SetString(key, std::get<std::string>(e));
    }
}

std::string HashReport(const std::vector<uint64_t>& perSecond, uint64_t finalHash) {
    std::string out;
    // Index 0 is second 1; the numbering holds because the hashes are gathered without gaps.
    for (size_t i = 0; i < perSecond.size(); ++i) out += "second " + std::to_string(i + 1) + " " + HashText(perSecond[i]) + "\n";
    if (finalHash) out += "end " + HashText(finalHash) + "\n";
    return out;
}

}  // namespace eng
