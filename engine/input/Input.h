#pragma once
// Input as behaviours read it: named virtual buttons and axes, raw keys, the pointer and the
// wheel of the current engine's input system.
//
//   if (Input::GetButtonDown("Interact")) ...
//   float yaw = Input::GetAxis("Mouse X") * sensitivity;
//   Input::Script().Tap("View");           // tests and the console
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace eng {

class InputSystem;
class ScriptedInput;

class Input {
public:
    static bool GetButton(std::string_view name);       // held
    static bool GetButtonDown(std::string_view name);   // pressed this frame
    static bool GetButtonUp(std::string_view name);     // released this frame
    static float GetAxis(std::string_view name);        // smoothed
    static float GetAxisRaw(std::string_view name);

    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool GetKey(std::string_view keyName);       // "w", "left shift", "Escape"
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    static bool GetMouseButton(int button);             // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static Vec3 mousePosition();                        // screen pixels, origin bottom left
    static Vec2 mouseDelta();
    static Vec2 mouseScrollDelta();
    static bool anyKey();
    static bool anyKeyDown();
    static std::string inputString();                   // text typed this frame

    static ScriptedInput& Script();
    static InputSystem* System();                       // null without an engine
};

enum class CursorLockMode { None, Locked, Confined };

// What the window layer does with the system pointer.
struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
    static inline bool visible = true;
};

}  // namespace eng
