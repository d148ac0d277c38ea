/*
 * Collects device events as they arrive and turns them into one consistent state per frame. The
 * Push methods fill dev buffers, except that gamepad axes go straight to the live array.
 * BeginFrame turns the buffers into held, down and up states, lets PointerRouter run, then works
 * out the named buttons and axes from the bindings. A tap may supply a whole frame instead, and
 * the Play methods then run in place of sampling and computing. Scripts either hold names in their
 * own sets or push raw events through the same entry points as the devices.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"

namespace eng {

InputSystem::InputSystem(Engine& engine) : engine_(engine), script_(this) {
    InputBindings b;
    std::string error;
    // The player's own bindings are his state, like his preferences: read only by a game that
    // keeps them (tests run on the shipped ones).
    const bool user = engine.options().loadPrefs;
    // SetBindings runs on both paths because it also sizes the per-binding arrays that each frame
    // writes into.
    if (user ? InputBindings::LoadUserOrDefault(b, error) : InputBindings::LoadDefault(b, error)) {
        SetBindings(b);
    } else {
        Log::Error("Input bindings not loaded ({}); only Escape works until content/input/bindings.yaml is mended", error);
        SetBindings(InputBindings::Builtin());
    }
    // The cursor state is static and outlives any one input system, so a new one starts with the
    // pointer free and shown.
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
}

InputSystem::~InputSystem() = default;

// ---- bindings ------------------------------------------------------------------------------

void InputSystem::SetBindings(const InputBindings& b) {
    // Rebinding clears all edges: a button still held through the change reads as newly down at
    // the next sample.
    bindings_ = b;
    Reindex();
}

bool InputSystem::LoadBindings(const std::string& yamlText, const std::string& file) {
    // Parsed into a local, so a failure leaves the bindings in use and their state untouched.
    InputBindings b;
    std::string error;
    if (!InputBindings::Parse(yamlText, file, b, error)) {
        Log::Error("Input bindings not changed: {}", error);
        return false;
    }
    SetBindings(b);
    return true;
}

// Rebuilds everything that is indexed by position in the bindings. ComputeButtons and ComputeAxes
// index these arrays without checks, so this must follow any change to bindings_. If a name occurs
// twice, the later entry is the one found by name.
void InputSystem::Reindex() {
    buttonIndex_.clear();
    axisIndex_.clear();
    for (size_t i = 0; i < bindings_.buttons.size(); ++i) buttonIndex_[bindings_.buttons[i].name] = int(i);
    for (size_t i = 0; i < bindings_.axes.size(); ++i) axisIndex_[bindings_.axes[i].name] = int(i);
    buttons_.assign(bindings_.buttons.size(), Edge{});
    smooth_.assign(bindings_.axes.size(), {});
    for (size_t i = 0; i < bindings_.axes.size(); ++i) smooth_[i].assign(bindings_.axes[i].sources.size(), 0.0f);
    axisValue_.assign(bindings_.axes.size(), 0.0f);
    axisRaw_.assign(bindings_.axes.size(), 0.0f);
}

// Returns the position in bindings_.buttons, or -1. A null what asks silently; otherwise an
// unbound name is logged once, since insert reports true only the first time. The "b:" prefix
// keeps a button's warning apart from that of an axis with the same name.
int InputSystem::ButtonIndex(std::string_view name, const char* what) {
    auto it = buttonIndex_.find(name);
    if (it != buttonIndex_.end()) return it->second;
    if (what && warned_.insert(std::string("b:") + std::string(name)).second)
        Log::Warning("{}: the input button \"{}\" is not bound", what, name);
    return -1;
}

int InputSystem::AxisIndex(std::string_view name, const char* what) {
    auto it = axisIndex_.find(name);
    if (it != axisIndex_.end()) return it->second;
    if (what && warned_.insert(std::string("a:") + std::string(name)).second)
        Log::Warning("{}: the input axis \"{}\" is not bound", what, name);
    return -1;
}

// ---- devices -------------------------------------------------------------------------------

void InputSystem::PushKey(KeyCode k, bool down) {
    if (!Valid(k)) return;
    devHeld_[size_t(k)] = down;
    // The press is latched apart from the held flag, so a release before the sample cannot erase
    // it. A held key released and pressed again between two samples shows no edge at all, as it is
    // held at both.
    if (down) devPressed_[size_t(k)] = 1;
}

void InputSystem::PushMouseButton(int button, bool down) {
    // Checked before the conversion because MouseKey only adds: -1 would come out as Print, a
    // valid key.
    if (button < 0 || button >= kMouseButtons) return;
    PushKey(MouseKey(button), down);
}

void InputSystem::PushPointer(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // Moves add up until the sample: 10 to 13 to 18 gives a delta of 8. The position itself is
    // kept across samples as the base for the next move.
    if (devPointerKnown_) devDelta_ += p - devPointer_;
    devPointerKnown_ = true;
    devPointer_ = p;
}

void InputSystem::PushPointerDelta(Vec2 d) {
    if (std::isfinite(d.x) && std::isfinite(d.y)) devDelta_ += d;
}

void InputSystem::PushWheel(Vec2 d) {
    if (std::isfinite(d.x) && std::isfinite(d.y)) devWheel_ += d;
}

void InputSystem::PushGamepadButton(GamepadButton b, bool down) {
    int i = int(b);
    if (i < 0 || i >= kGamepadButtons) return;
    padDevHeld_[size_t(i)] = down;
    if (down) padDevPressed_[size_t(i)] = 1;
}

void InputSystem::PushGamepadAxis(GamepadAxis a, float v) {
    int i = int(a);
    if (i < 0 || i >= kGamepadAxes || !std::isfinite(v)) return;
    // Axes have no device buffer, so GetGamepadAxis sees the new value before the next sample.
    padAxes_[size_t(i)] = std::clamp(v, -1.0f, 1.0f);
}

void InputSystem::PushText(const std::string& utf8) {
    // A chunk that would pass 4096 bytes is dropped whole, so no UTF-8 sequence is cut in the
    // middle.
    if (devText_.size() + utf8.size() <= 4096) devText_ += utf8;
}

// A finger enters the map only on a down event, and at most ten are tracked. Lifting it merely
// clears the flag; the entry stays until SampleDevices has reported the end.
void InputSystem::PushTouch(int id, Vec2 p, bool down) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    auto it = devTouches_.find(id);
    if (it == devTouches_.end()) {
        if (!down || devTouches_.size() >= 10) return;
        it = devTouches_.emplace(id, DevTouch{p, p, true, false}).first;
    }
    it->second.pos = p;
    if (!down) it->second.down = false;
}

// Works on the device side, so the up edges appear at the next sample. Touches are flagged, not
// erased, so that they still report Ended. A press latched since the last sample still counts for
// one frame.
void InputSystem::ReleaseAll() {
    for (auto& [id, t] : devTouches_) t.down = false;
    devHeld_.fill(0);
    padDevHeld_.fill(0);
    padAxes_.fill(0);
}

bool InputSystem::GetGamepadButton(GamepadButton b) const {
    int i = int(b);
    return i >= 0 && i < kGamepadButtons && pad_[size_t(i)].held;
}

float InputSystem::GetGamepadAxis(GamepadAxis a) const {
    int i = int(a);
    return i >= 0 && i < kGamepadAxes ? padAxes_[size_t(i)] : 0.0f;
}

// Starts at 1 to skip None. Mouse buttons are keys and count here; gamepad buttons count only
// through a virtual button bound to them.
bool InputSystem::anyKey() const {
    for (int k = 1; k < kKeyCount; ++k)
        if (keys_[size_t(k)].held) return true;
    for (auto& b : buttons_)
        if (b.held) return true;
    return false;
}

bool InputSystem::anyKeyDown() const {
    for (int k = 1; k < kKeyCount; ++k)
        if (keys_[size_t(k)].down) return true;
    for (auto& b : buttons_)
        if (b.down) return true;
    return false;
}

// ---- touch controls ------------------------------------------------------------------------

void InputSystem::SetTouchButton(const std::string& button, ObjectId control, bool held) {
    if (ButtonIndex(button, "Touch button") < 0) return;
    // Holders are kept per control, so with two controls on one button it stays held until both
    // let go.
    auto& set = touchHeld_[button];
    if (held) set.insert(control);
    else set.erase(control);
}

void InputSystem::SetTouchStick(ObjectId control, Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || (v.x == 0 && v.y == 0)) touchSticks_.erase(control);
    else touchSticks_[control] = v;
}

void InputSystem::AddTouchLook(Vec2 d) {
    if (std::isfinite(d.x) && std::isfinite(d.y)) touchLook_ += d;
}

// A control that goes away with its scene can no longer report its release, so its hold is dropped
// here. Scripted holds are kept.
void InputSystem::SceneUnloading() {
    touchHeld_.clear();
    touchSticks_.clear();
    pointerCaptured_ = false;
}

// ---- the sample ----------------------------------------------------------------------------

void InputSystem::BeginFrame() {
    // A replay's tap stands in for the devices and the scripts.
    const InputFrame* played = tap_ ? tap_->Replace() : nullptr;
    if (played) PlayDevices(*played);
    else SampleDevices();

    // Cleared before routing, because the touch controls add to it while pointers are routed and
    // ComputeAxes reads it afterwards.
    touchLook_ = Vec2(0);
    if (auto* router = engine_.GetSystem<PointerRouter>()) router->RoutePointers(*this);

    if (played) {
        PlayVirtual(*played);
    } else {
        ComputeButtons();
        ComputeAxes(Time::unscaledDeltaTime);
    }
    if (tap_) tap_->Sampled(*this);
}

void InputSystem::SampleDevices() {
    for (size_t k = 1; k < size_t(kKeyCount); ++k) {
        // A key pressed and released since the last sample has devHeld_ 0 and devPressed_ 1: it is
        // held and down now, and up at the next sample.
        keys_[k].Set(devHeld_[k] || devPressed_[k]);
        devPressed_[k] = 0;
    }
    for (size_t b = 0; b < size_t(kGamepadButtons); ++b) {
        pad_[b].Set(padDevHeld_[b] || padDevPressed_[b]);
        padDevPressed_[b] = 0;
    }
    pointer_ = devPointer_;
    delta_ = devDelta_;
    wheel_ = devWheel_;
    // Emptied once read, so that each movement counts in one frame only.
    devDelta_ = devWheel_ = Vec2(0);
    text_ = std::move(devText_);
    // A moved-from string has unspecified contents, so it is cleared explicitly.
    devText_.clear();
    touches_.clear();
    for (auto it = devTouches_.begin(); it != devTouches_.end();) {
        DevTouch& d = it->second;
        eng::Touch t;
        t.id = it->first;
        t.position = d.pos;
        // A new touch has no earlier sample to compare with, so its delta is zero even if it moved
        // since landing.
        t.delta = d.seen ? d.pos - d.last : Vec2(0);
        // Began comes before the lifted test. A tap shorter than a frame is thus reported as
        // Began, kept, and reported as Ended at the next sample.
        if (!d.seen) t.phase = eng::Touch::Phase::Began;
        else if (!d.down) t.phase = eng::Touch::Phase::Ended;
        else t.phase = t.delta == Vec2(0) ? eng::Touch::Phase::Stationary : eng::Touch::Phase::Moved;
        touches_.push_back(t);
        d.last = d.pos;
        if (d.seen && !d.down) {
            it = devTouches_.erase(it);
        } else {
            d.seen = true;
            ++it;
        }
    }
}

// A button is held if any of its sources is, and the edge is taken from the combined result.
// Moving from a key to a pad button with an overlap therefore gives no second down. Codes in the
// bindings must be in range, as they index the arrays directly.
void InputSystem::ComputeButtons() {
    for (size_t i = 0; i < bindings_.buttons.size(); ++i) {
        const ButtonBinding& b = bindings_.buttons[i];
        bool held = false;
        for (KeyCode k : b.keys) held = held || keys_[size_t(k)].held;
        for (GamepadButton p : b.pad) held = held || pad_[size_t(p)].held;
        // Only the positive side counts: 0.5 presses the button, -0.8 does not.
        for (GamepadAxis a : b.padAxes) held = held || padAxes_[size_t(a)] >= 0.5f;
        if (!held && scriptHeld_.count(b.name)) held = true;
        if (!held && scriptTap_.count(b.name)) held = true;
        if (!held)
            if (auto it = touchHeld_.find(b.name); it != touchHeld_.end() && !it->second.empty()) held = true;
        buttons_[i].Set(held);
    }
    // Cleared after one pass, so a tap lasts one frame and the next pass produces the up edge.
    scriptTap_.clear();
}

namespace {
// Picks the value with the larger magnitude and keeps its sign: -0.8 beats 0.5. On a tie the first
// argument stays.
float Stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }
}  // namespace

// The strongest source sets an axis; sources are not summed, so a key at 1 and a stick at 0.6 give
// 1. Each source has a smoothed value for GetAxis and an unsmoothed one for GetAxisRaw, and they
// differ only for keys.
void InputSystem::ComputeAxes(float dt) {
    Vec2 stick(0);
    for (auto& [id, v] : touchSticks_) {
        stick.x = Stronger(stick.x, v.x);
        stick.y = Stronger(stick.y, v.y);
    }
    auto finite = [](float v) { return std::isfinite(v) ? v : 1.0f; };
    for (size_t i = 0; i < bindings_.axes.size(); ++i) {
        const AxisBinding& ax = bindings_.axes[i];
        const bool lookAxis = ax.name == bindings_.touch.lookX || ax.name == bindings_.touch.lookY;
        const float flip = look_.invertY && ax.name == bindings_.touch.lookY ? -1.0f : 1.0f;
        float value = 0, raw = 0;
        for (size_t j = 0; j < ax.sources.size(); ++j) {
            const AxisSource& s = ax.sources[j];
            float v = 0, r = 0;
            switch (s.type) {
                case AxisSource::Type::Keys: {
                    bool pos = false, neg = false;
                    for (KeyCode k : s.positive) pos = pos || keys_[size_t(k)].held;
                    for (KeyCode k : s.negative) neg = neg || keys_[size_t(k)].held;
                    // Opposite keys held together cancel to 0, and the value then falls back as if
                    // both were released.
                    r = float(pos) - float(neg);
                    float& cur = smooth_[i][j];
                    if (r != 0) {
                        // With sensitivity 3, dt 0.1, cur -0.5 and r 1, snap restarts from 0 and
                        // gives 0.3; without it the result is -0.2.
                        if (s.snap && cur * r < 0) cur = 0;
                        cur = s.sensitivity > 0 ? math::MoveTowards(cur, r, s.sensitivity * dt) : r;
                    } else {
                        cur = s.gravity > 0 ? math::MoveTowards(cur, 0.0f, s.gravity * dt) : 0.0f;
                    }
                    v = cur;
                    break;
                }
                case AxisSource::Type::Mouse:
                    // The delta is already the distance moved in this frame, so it is not
                    // multiplied by dt.
                    r = v = pointerCaptured_ ? 0.0f : delta_[s.component] * s.sensitivity;
                    break;
                case AxisSource::Type::Wheel:
                    r = v = wheel_[s.component] * s.sensitivity;
                    break;
                case AxisSource::Type::Gamepad: {
                    float a = padAxes_[size_t(s.padAxis)];
                    float m = std::abs(a);
                    // Rescales what lies beyond the dead zone so the output starts at 0 without a
                    // jump: with dead 0.2, 0.6 becomes 0.4 / 0.8 = 0.5 and 1 stays 1. This needs
                    // dead below 1.
                    m = m < s.dead ? 0.0f : (m - s.dead) / (1.0f - s.dead);
                    r = v = std::copysign(m, a) * s.sensitivity;
                    break;
                }
            }
            // Inverted only after smoothing: cur stays in the sense of the keys, which the snap
            // test relies on.
            if (s.invert) {
                v = -v;
                r = -r;
            }
            if (lookAxis) {
                // Scaled before sources are compared, so the player's setting also affects which
                // device wins. Keys and wheel get just the flip.
                const float k = flip * (s.type == AxisSource::Type::Mouse     ? finite(look_.mouse)
                                        : s.type == AxisSource::Type::Gamepad ? finite(look_.gamepad)
                                                                              : 1.0f);
                v *= k;
                r *= k;
            }
            value = Stronger(value, v);
            raw = Stronger(raw, r);
        }
        float touch = 0;
        if (ax.name == bindings_.touch.joystickX) touch = Stronger(touch, stick.x);
        if (ax.name == bindings_.touch.joystickY) touch = Stronger(touch, stick.y);
        if (ax.name == bindings_.touch.lookX) touch = Stronger(touch, touchLook_.x);
        // Touch look arrives scaled, so only the vertical flip is applied.
        if (ax.name == bindings_.touch.lookY) touch = Stronger(touch, touchLook_.y * flip);
        value = Stronger(value, touch);
        raw = Stronger(raw, touch);
        // A scripted value replaces devices and touch alike, unclamped. Key smoothing has still
        // advanced above, so an axis handed back resumes from its current state.
        if (auto it = scriptAxes_.find(ax.name); it != scriptAxes_.end()) value = raw = it->second;
        axisValue_[i] = value;
        axisRaw_[i] = raw;
    }
}

bool InputSystem::GetButton(std::string_view name) {
    int i = ButtonIndex(name, "GetButton");
    return i >= 0 && buttons_[size_t(i)].held;
}

bool InputSystem::GetButtonDown(std::string_view name) {
    int i = ButtonIndex(name, "GetButtonDown");
    return i >= 0 && buttons_[size_t(i)].down;
}

bool InputSystem::GetButtonUp(std::string_view name) {
    int i = ButtonIndex(name, "GetButtonUp");
    return i >= 0 && buttons_[size_t(i)].up;
}

float InputSystem::GetAxis(std::string_view name) {
    int i = AxisIndex(name, "GetAxis");
    return i >= 0 ? axisValue_[size_t(i)] : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) {
    int i = AxisIndex(name, "GetAxisRaw");
    return i >= 0 ? axisRaw_[size_t(i)] : 0.0f;
}

// ---- scripted input ------------------------------------------------------------------------

bool ScriptedInput::Press(std::string_view button) {
    if (!in_ || in_->ButtonIndex(button, "Script press") < 0) return false;
    in_->scriptHeld_.insert(std::string(button));
    return true;
}

bool ScriptedInput::Release(std::string_view button) {
    if (!in_ || in_->ButtonIndex(button, "Script release") < 0) return false;
    // Erased through the iterator, since find accepts a string_view here while erase by key does
    // so only from C++23. A pending Tap is not cancelled.
    if (auto it = in_->scriptHeld_.find(button); it != in_->scriptHeld_.end()) in_->scriptHeld_.erase(it);
    return true;
}

bool ScriptedInput::Tap(std::string_view button) {
    if (!in_ || in_->ButtonIndex(button, "Script tap") < 0) return false;
    in_->scriptTap_.insert(std::string(button));
    return true;
}

bool ScriptedInput::SetAxis(std::string_view axis, float v) {
    if (!in_ || in_->AxisIndex(axis, "Script axis") < 0) return false;
    if (!std::isfinite(v)) {
        Log::Error("Script axis {}: the value is not a number", axis);
        return false;
    }
    // An entry in the map overrides the devices whatever its value, so 0 has to remove it.
    if (v == 0) {
        if (auto it = in_->scriptAxes_.find(axis); it != in_->scriptAxes_.end()) in_->scriptAxes_.erase(it);
    } else {
        in_->scriptAxes_[std::string(axis)] = v;
    }
    return true;
}

// Shares the held flags with the real keyboard, so a release from either side ends the hold.
void ScriptedInput::Key(KeyCode k, bool down) {
    if (in_) in_->PushKey(k, down);
}

bool ScriptedInput::Key(std::string_view keyName, bool down) {
    KeyCode k;
    // KeyFromName accepts "none", which PushKey would ignore, so it is refused here rather than
    // reported as done.
    if (!KeyFromName(keyName, k) || k == KeyCode::None) {
        Log::Error("Script key: no key named \"{}\"", keyName);
        return false;
    }
    Key(k, down);
    return true;
}

void ScriptedInput::MouseButton(int button, bool down) {
    if (in_) in_->PushMouseButton(button, down);
}

void ScriptedInput::Pointer(Vec2 p) {
    if (in_) in_->PushPointer(p);
}

void ScriptedInput::Wheel(float dy) {
    if (in_) in_->PushWheel(Vec2(0, dy));
}

void ScriptedInput::Type(const std::string& text) {
    if (in_) in_->PushText(text);
}

void ScriptedInput::Touch(int id, Vec2 p, bool down) {
    if (in_) in_->PushTouch(id, p, down);
}

void ScriptedInput::Reset() {
    if (!in_) return;
    in_->scriptHeld_.clear();
    in_->scriptTap_.clear();
    in_->scriptAxes_.clear();
    // The held flags do not record who set them, so keys held on real devices are released too.
    in_->ReleaseAll();
}

ENG_SYSTEM(InputSystem)

}  // namespace eng
