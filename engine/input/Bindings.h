#pragma once
// What drives each virtual button and axis: keyboard keys, mouse buttons and movement, the
// wheel, gamepad buttons and sticks, and the on-screen touch joystick and look pad. Read from
// content/input/bindings.yaml, the one place the layout lives; a file that does not parse is
// reported with its line and the bindings in use stay as they were.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace eng {

struct AxisSource {
    enum class Type { Keys, Mouse, Wheel, Gamepad };
    Type type = Type::Keys;
    std::vector<KeyCode> positive, negative;   // Keys
    int component = 0;                         // Mouse, Wheel: 0 x, 1 y
    GamepadAxis padAxis = GamepadAxis::LeftX;  // Gamepad
    float sensitivity = 1;                     // Keys: units per second toward the target; others: scale
    float gravity = 3;                         // Keys: units per second back to 0
    float dead = 0;                            // Gamepad: values below this read 0
    bool snap = false;                         // Keys: reversing jumps through 0 at once
    bool invert = false;
};

struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;                 // keys and mouse buttons
    std::vector<GamepadButton> pad;
    std::vector<GamepadAxis> padAxes;          // pressed past half way (triggers)
};

struct AxisBinding {
    std::string name;
    std::vector<AxisSource> sources;           // the strongest source wins
};

struct TouchBinding {
    std::string joystickX = "Horizontal", joystickY = "Vertical";
    std::string lookX = "Mouse X", lookY = "Mouse Y";
};

struct InputBindings {
    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;
    TouchBinding touch;

    const ButtonBinding* FindButton(std::string_view name) const;
    const AxisBinding* FindAxis(std::string_view name) const;

    // Strict: an unknown key, control or option is an error "FILE:LINE: message".
    static bool Parse(const std::string& text, const std::string& file, InputBindings& out, std::string& error);
    // Loads content/input/bindings.yaml.
    static bool LoadDefault(InputBindings& out, std::string& error);
    // For when the shipped file cannot be read: Escape for PauseMenu and Cancel, nothing else.
    static const InputBindings& Builtin();

    // The same YAML the game ships (Parse reads back exactly these bindings).
    std::string Serialize() const;

    // The player's own bindings: bindings.yaml in the persistent data folder, in the shipped
    // format. Loads the shipped file, then the player's over it when there is one; a player's
    // file that does not parse is reported in the log and the shipped bindings are used.
    static std::string UserPath();
    static bool LoadUserOrDefault(InputBindings& out, std::string& error);
    bool SaveUser(std::string& error) const;
    static bool DeleteUser(std::string& error);
};

// One thing a player can press for a binding: a key or mouse button, or a gamepad button.
struct Control {
    enum class Kind { None, Key, Pad };
    Kind kind = Kind::None;
    KeyCode key = KeyCode::None;
    GamepadButton pad = GamepadButton::A;
    bool operator==(const Control&) const = default;
    std::string Name() const;   // "e", "mouse 0", "pad X"
};

// A rebindable slot: a button's first key (or gamepad button), or one side of an axis's key
// pair. Axes driven by the mouse, the wheel or a stick are listed but not rebound.
struct BindingSlot {
    std::string name;       // the button or axis
    int side = 0;           // axes: +1 the positive keys, -1 the negative; buttons 0
    bool operator==(const BindingSlot&) const = default;
};

struct Rebinding {
    enum class Result { Bound, Unchanged, Refused, Swapped, Invalid };
    Result result = Result::Invalid;
    BindingSlot other;      // Refused, Swapped: who had the control
    Control previous;       // what the slot had before (Swapped: what the other has now)
};

// What a slot holds for one kind of control (None when it holds nothing of that kind).
Control SlotControl(const InputBindings& b, const BindingSlot& slot, Control::Kind kind);
// Who else holds the control, if anyone.
std::optional<BindingSlot> SlotUsing(const InputBindings& b, const Control& c, const BindingSlot& except);
// Binds `c` to the slot in place of the slot's control of that kind. A control another slot
// holds is refused, or with `swap` the other slot takes the slot's previous control.
Rebinding Rebind(InputBindings& b, const BindingSlot& slot, const Control& c, bool swap);

}  // namespace eng
