/*
 * Turns one press into one call on the keypad it refers to. buttonValue picks the call and
 * numberValue counts only for a number key; the key holds no state of its own, so the digit limit,
 * the sounds and the check of the code stay with the keypad.
 */
#include "game/inventory/NVX_KeypadButton.h"

void NVX_KeypadButton::Press() {
    NVX_KeypadManager* pad = keypadController.get();
    // A key with no keypad to call does nothing.
    if (!pad) return;
    switch (buttonValue) {
        case KeyPadButtonValue::clear_code: pad->ClearCode(); break;
        case KeyPadButtonValue::number: pad->EnterDigit(numberValue); break;
        case KeyPadButtonValue::submit_code: pad->SubmitCode(); break;
    }
}

ENG_REGISTER(NVX_KeypadButton)
void NVX_KeypadButton::Bind(eng::ClassBuilder<NVX_KeypadButton>& c) {
    c.enumeration<KeyPadButtonValue>("KeyPadButtonValue", {{"number", KeyPadButtonValue::number},
                                                           {"clear_code", KeyPadButtonValue::clear_code},
                                                           {"submit_code", KeyPadButtonValue::submit_code}});
    c.field("keypadController", &NVX_KeypadButton::keypadController)
        .field("buttonValue", &NVX_KeypadButton::buttonValue)
        .field("numberValue", &NVX_KeypadButton::numberValue)
        .op("Press", &NVX_KeypadButton::Press);
}
