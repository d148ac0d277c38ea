#pragma once
// A recorded run: how it started (seed, fixed step, scene, touch controls, quality level, the
// preferences) and every frame's real time and sampled input, with the state hash of every
// second and of the end. The file is a small versioned text format (docs/replay.md), written
// whole and read strictly: anything truncated, out of range or out of order is refused with
// the line and the reason.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/input/InputFrame.h"
#include "engine/services/WebRequest.h"

namespace eng {

struct Recording {
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxFrames = size_t(1) << 22;   // over 18 hours at 64 frames a second
    static constexpr size_t kMaxFileBytes = size_t(512) << 20;
    static constexpr size_t kMaxNames = 4096;                // buttons and axes, each
    static constexpr size_t kMaxPrefs = 100000;
    static constexpr size_t kMaxText = 4096;                 // typed text in one frame
    static constexpr size_t kMaxTouches = 10;
    static constexpr size_t kMaxWebBytes = size_t(64) << 20;  // a body or an image's pixels

    uint64_t seed = 0x5eed;
    float fixedDt = 0;            // 0: the run went at real time (each frame's time is kept anyway)
    std::string scene;            // the start scene; empty when a script loaded it
    bool touch = false;
    int quality = -1;
    int64_t clock = 0;            // the calendar time at the start (seconds since 1970)
    std::map<std::string, Prefs::Entry> prefs;
    std::vector<std::string> buttons, axes;   // the names the frames refer to by index

    struct Frame {
        float dt = 0;                          // as handed to the engine
        std::vector<std::string> loads;        // scenes loaded from outside just before it
        std::vector<uint16_t> keys, pad, buttons;   // held; ascending
        std::array<float, kGamepadAxes> padAxes{};
        Vec2 pointer{0}, delta{0}, wheel{0};
        std::string text;
        std::vector<Touch> touches;
        std::vector<float> axes;               // value and raw of every named axis
        // Web results handed to the game in this frame: the request's number since the start.
        std::vector<std::pair<uint64_t, WebResponse>> web;
    };
    std::vector<Frame> frames;
    std::vector<std::string> endLoads;          // loaded from outside after the last frame

    struct Hash {
        uint64_t second;    // 1, 2, 3...
        size_t afterFrame;  // index of the frame that completed it
        uint64_t value;
    };
    std::vector<Hash> hashes;
    uint64_t finalHash = 0;

    // The input system's form of a frame, and back (names outside the tables are added).
    InputFrame ToInput(const Frame& f) const;
    Frame FromInput(const InputFrame& in, float dt);
};

std::string WriteRecording(const Recording& r);
// `name` prefixes the errors ("run.rec:12: ..."). On failure `out` is left as it was.
bool ReadRecording(const std::string& text, const std::string& name, Recording& out, std::string& error);
bool LoadRecording(const std::string& path, Recording& out, std::string& error);
bool SaveRecording(const std::string& path, const Recording& r, std::string& error);

}  // namespace eng
