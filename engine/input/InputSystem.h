#pragma once
// The input system: device state sampled once a frame (step 1), named virtual buttons and axes
// worked out from the bindings, a scripted source for tests and the console, and the state of
// the on-screen touch controls.
//
// Devices push events at any time (the window layer, tests); they take effect at the next
// sample. A key pressed and released between two samples still counts as held for one frame.
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/input/Bindings.h"
#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Engine.h"

namespace eng {

class InputSystem;

// Drives buttons, axes, keys and the pointer as a player would; changes take effect at the
// next frame's sample.
class ScriptedInput {
public:
    explicit ScriptedInput(InputSystem* input) : in_(input) {}
    bool Press(std::string_view button);          // held from the next frame until Release
    bool Release(std::string_view button);
    bool Tap(std::string_view button);            // held for exactly the next frame
    bool SetAxis(std::string_view axis, float v); // overrides the devices; 0 hands the axis back
    void Key(KeyCode k, bool down);
    bool Key(std::string_view keyName, bool down);
    void MouseButton(int button, bool down);
    void Pointer(Vec2 screenPos);
    void Wheel(float dy);
    void Type(const std::string& text);
    void Touch(int id, Vec2 screenPos, bool down);
    void Reset();                                 // releases everything it holds

private:
    InputSystem* in_;
};

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    int Order() const override { return -100; }
    void BeginFrame() override;
    void SceneUnloading() override;

    // ---- devices (the window layer and the scripted source) ----
    void PushKey(KeyCode k, bool down);
    void PushMouseButton(int button, bool down);
    void PushPointer(Vec2 screenPos);             // absolute; the move also counts as delta
    void PushPointerDelta(Vec2 delta);            // relative motion while the pointer is locked
    void PushWheel(Vec2 delta);                   // y: away from the player is positive
    void PushGamepadButton(GamepadButton b, bool down);
    void PushGamepadAxis(GamepadAxis a, float value);
    void PushText(const std::string& utf8);
    void PushTouch(int id, Vec2 screenPos, bool down);   // down false lifts the finger
    void ReleaseAll();                            // the window lost focus

    // ---- queries ----
    bool GetKey(KeyCode k) const { return Valid(k) && keys_[size_t(k)].held; }
    bool GetKeyDown(KeyCode k) const { return Valid(k) && keys_[size_t(k)].down; }
    bool GetKeyUp(KeyCode k) const { return Valid(k) && keys_[size_t(k)].up; }
    bool GetGamepadButton(GamepadButton b) const;
    float GetGamepadAxis(GamepadAxis a) const;
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    bool HasButton(std::string_view name) const { return buttonIndex_.find(name) != buttonIndex_.end(); }
    bool HasAxis(std::string_view name) const { return axisIndex_.find(name) != axisIndex_.end(); }
    Vec2 pointerPosition() const { return pointer_; }
    Vec2 pointerDelta() const { return delta_; }
    Vec2 wheel() const { return wheel_; }
    const std::string& text() const { return text_; }
    const std::vector<eng::Touch>& touches() const { return touches_; }
    bool anyKey() const;
    bool anyKeyDown() const;

    // ---- bindings ----
    const InputBindings& bindings() const { return bindings_; }
    void SetBindings(const InputBindings& b);
    bool LoadBindings(const std::string& yamlText, const std::string& file);   // keeps the old ones on error

    // The player's look settings, over the bindings: the look axes (the ones the touch look pad
    // feeds) scaled per device, and looking up and down swapped. The touch pad's own scale is
    // applied by the pad.
    struct LookTuning {
        float mouse = 1, gamepad = 1;
        bool invertY = false;
    };
    void SetLookTuning(const LookTuning& t) { look_ = t; }
    const LookTuning& lookTuning() const { return look_; }

    // ---- touch controls (fed by the on-screen controls while the pointer is routed) ----
    void SetTouchButton(const std::string& button, ObjectId control, bool held);
    void SetTouchStick(ObjectId control, Vec2 value);   // zero releases it
    void AddTouchLook(Vec2 delta);                      // already fully scaled, this frame only
    // Set by the event system while a press rests on a widget: mouse look then reads 0.
    void SetPointerCaptured(bool captured) { pointerCaptured_ = captured; }
    bool pointerCaptured() const { return pointerCaptured_; }

    ScriptedInput& script() { return script_; }

    // ---- recording and replay (engine/platform/Replay) ----
    InputFrame Capture() const;                   // what the last sample made of everything
    void SetTap(InputTap* tap) { tap_ = tap; }
    InputTap* tap() const { return tap_; }

private:
    friend class ScriptedInput;
    struct Edge {
        bool held = false, down = false, up = false;
        void Set(bool h) {
            down = h && !held;
            up = !h && held;
            held = h;
        }
    };
    static bool Valid(KeyCode k) { return int(k) > 0 && int(k) < kKeyCount; }
    int ButtonIndex(std::string_view name, const char* what);
    int AxisIndex(std::string_view name, const char* what);
    void Reindex();
    void ComputeButtons();
    void ComputeAxes(float dt);

    Engine& engine_;
    InputBindings bindings_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> buttonIndex_, axisIndex_;
    std::set<std::string, std::less<>> warned_;

    // Device state between samples, and as sampled.
    std::array<uint8_t, kKeyCount> devHeld_{}, devPressed_{};
    std::array<Edge, kKeyCount> keys_{};
    std::array<uint8_t, kGamepadButtons> padDevHeld_{}, padDevPressed_{};
    std::array<Edge, kGamepadButtons> pad_{};
    std::array<float, kGamepadAxes> padAxes_{};
    Vec2 devPointer_{0}, devDelta_{0}, devWheel_{0};
    // The first position the window reports is where the pointer already was, not a movement:
    // counted from (0, 0) it flung the view of a free-pointer scene up at its first frame.
    bool devPointerKnown_ = false;
    Vec2 pointer_{0}, delta_{0}, wheel_{0};
    std::string devText_, text_;
    struct DevTouch {
        Vec2 pos{0}, last{0};
        bool down = true, seen = false;
    };
    std::map<int, DevTouch> devTouches_;
    std::vector<eng::Touch> touches_;

    // Virtual state, indexed like the bindings.
    std::vector<Edge> buttons_;
    std::vector<std::vector<float>> smooth_;   // per axis, per source
    std::vector<float> axisValue_, axisRaw_;

    // Scripted state.
    std::set<std::string, std::less<>> scriptHeld_, scriptTap_;
    std::map<std::string, float, std::less<>> scriptAxes_;

    // Touch controls.
    std::map<std::string, std::set<ObjectId>, std::less<>> touchHeld_;
    std::map<ObjectId, Vec2> touchSticks_;
    Vec2 touchLook_{0};
    bool pointerCaptured_ = false;
    LookTuning look_;

    ScriptedInput script_;
    InputTap* tap_ = nullptr;
    void SampleDevices();
    void PlayDevices(const InputFrame& f);
    void PlayVirtual(const InputFrame& f);
};

}  // namespace eng
