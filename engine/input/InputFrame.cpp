// The input system's side of recording and replay.
#include "engine/input/InputFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace eng {

InputFrame InputSystem::Capture() const {
    InputFrame f;
    for (int k = 1; k < kKeyCount; ++k)
        if (keys_[size_t(k)].held) f.keys.push_back(k);
    for (int b = 0; b < kGamepadButtons; ++b)
        if (pad_[size_t(b)].held) f.pad.push_back(b);
    f.padAxes = padAxes_;
    f.pointer = pointer_;
    f.delta = delta_;
    f.wheel = wheel_;
    f.text = text_;
    f.touches = touches_;
    for (size_t i = 0; i < bindings_.buttons.size(); ++i)
        if (buttons_[i].held) f.buttons.push_back(bindings_.buttons[i].name);
    f.axes.reserve(bindings_.axes.size());
    for (size_t i = 0; i < bindings_.axes.size(); ++i) f.axes.push_back({bindings_.axes[i].name, axisValue_[i], axisRaw_[i]});
    return f;
}

// Edges come from the held states, exactly as a sample makes them, so a replayed press is
// "down" in the same frame as the recorded one.
void InputSystem::PlayDevices(const InputFrame& f) {
    std::array<uint8_t, kKeyCount> held{};
    for (int k : f.keys)
        if (Valid(KeyCode(k))) held[size_t(k)] = 1;
    for (size_t k = 1; k < size_t(kKeyCount); ++k) keys_[k].Set(held[k]);
    std::array<uint8_t, kGamepadButtons> pad{};
    for (int b : f.pad)
        if (b >= 0 && b < kGamepadButtons) pad[size_t(b)] = 1;
    for (size_t b = 0; b < size_t(kGamepadButtons); ++b) pad_[b].Set(pad[b]);
    padAxes_ = f.padAxes;
    pointer_ = devPointer_ = f.pointer;
    delta_ = f.delta;
    wheel_ = f.wheel;
    text_ = f.text;
    touches_ = f.touches;
    // What the devices did meanwhile is not part of the replay.
    devPressed_.fill(0);
    padDevPressed_.fill(0);
    devDelta_ = devWheel_ = Vec2(0);
    devText_.clear();
    devTouches_.clear();
    scriptTap_.clear();
}

void InputSystem::PlayVirtual(const InputFrame& f) {
    std::vector<uint8_t> held(buttons_.size(), 0);
    for (const std::string& name : f.buttons) {
        int i = ButtonIndex(name, "Replay");
        if (i >= 0) held[size_t(i)] = 1;
    }
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i].Set(held[i]);
    std::fill(axisValue_.begin(), axisValue_.end(), 0.0f);
    std::fill(axisRaw_.begin(), axisRaw_.end(), 0.0f);
    for (const InputFrame::Axis& a : f.axes) {
        int i = AxisIndex(a.name, "Replay");
        if (i < 0) continue;
        axisValue_[size_t(i)] = a.value;
        axisRaw_[size_t(i)] = a.raw;
    }
}

}  // namespace eng
