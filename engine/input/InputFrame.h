#pragma once
// One frame of input as the input system sampled it: the raw devices and the virtual buttons
// and axes worked out from them (scripts and touch controls included). Recording keeps these;
// a replay hands them back in place of the devices, so a replayed frame reads exactly as the
// recorded one did, whatever the bindings or the machine.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace eng {

class InputSystem;

// A finger on a touch screen, as sampled this frame.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int id = 0;
    Vec2 position{0};
    Vec2 delta{0};
    Phase phase = Phase::Began;
    bool operator==(const Touch&) const = default;
};

struct InputFrame {
    struct Axis {
        std::string name;
        float value = 0, raw = 0;
        bool operator==(const Axis&) const = default;
    };
    std::vector<int> keys;                      // held raw keys, ascending codes
    std::vector<int> pad;                       // held gamepad buttons, ascending
    std::array<float, kGamepadAxes> padAxes{};
    Vec2 pointer{0}, delta{0}, wheel{0};
    std::string text;
    std::vector<Touch> touches;
    std::vector<std::string> buttons;           // held virtual buttons, in binding order
    std::vector<Axis> axes;                     // every bound axis, in binding order
    bool operator==(const InputFrame&) const = default;
};

// Sits between the devices and the game: a recorder sees every sample, a replay replaces it.
class InputTap {
public:
    virtual ~InputTap() = default;
    // The frame to use instead of the devices and the scripts this sample, or null.
    virtual const InputFrame* Replace() { return nullptr; }
    // After every sample (replayed ones too).
    virtual void Sampled(InputSystem& input) { (void)input; }
};

}  // namespace eng
