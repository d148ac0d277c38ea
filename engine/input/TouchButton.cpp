/*
 * Press, release and disable all meet in one setter, which passes changes of state to the input
 * system under this component's id.
 */
#include "engine/input/TouchButton.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace eng {

void TouchButton::Hold(bool on) {
    // Disabling a button already released sends nothing.
    if (pressed == on) return;
    pressed = on;
    if (auto* in = Input::System()) in->SetTouchButton(button, id(), on);
}

void TouchButton::OnPointerDown(const PointerEvent&) { Hold(true); }
void TouchButton::OnPointerUp(const PointerEvent&) { Hold(false); }
// A button hidden mid-press would otherwise stay held.
void TouchButton::OnDisable() { Hold(false); }

ENG_REGISTER(TouchButton)
void TouchButton::Bind(ClassBuilder<TouchButton>& c) {
    c.field("button", &TouchButton::button).field("pressed", &TouchButton::pressed);
}

}  // namespace eng
