#pragma once
// What drives each virtual button and axis: keyboard keys, mouse buttons and movement, the
// wheel, gamepad buttons and sticks, and the on-screen touch joystick and look pad. Read from
// content/input/bindings.yaml, the one place the layout lives; a file that does not parse is
// reported with its line and the bindings in use stay as they were.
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
};

}  // namespace eng
