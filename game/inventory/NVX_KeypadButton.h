#pragma once
// One key of a code keypad: a digit, the clear key or the submit key.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/NVX_KeypadManager.h"

enum class KeyPadButtonValue : int { number = 0, clear_code = 1, submit_code = 2 };

class NVX_KeypadButton : public eng::Behaviour {
    ENG_CLASS(NVX_KeypadButton, eng::Behaviour)
public:
    eng::Ref<NVX_KeypadManager> keypadController;
    KeyPadButtonValue buttonValue = KeyPadButtonValue::number;
    int numberValue = 0;                 // the digit a number key appends

    // The key pressed through the interaction ray.
    void Press();
};
