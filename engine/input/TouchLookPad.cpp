/*
 * Scales each drag and adds it to the input system's look movement.
 */
#include "engine/input/TouchLookPad.h"

#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace eng {

float TouchLookPad::StoredSensitivity() {
    return Prefs::HasKey("MouseSensitivity") ? Prefs::GetFloat("MouseSensitivity") : kDefaultSensitivity;
}

void TouchLookPad::OnDrag(const PointerEvent& e) {
    // With both sensitivities at 1 and nothing stored, a 10 pixel drag gives 2.5. The preference
    // is read on each drag, so a change applies at the next one.
    lastDelta = e.delta * Vec2(sensitivityX, sensitivityY) * StoredSensitivity();
    if (auto* in = Input::System()) in->AddTouchLook(lastDelta);
}

ENG_REGISTER(TouchLookPad)
void TouchLookPad::Bind(ClassBuilder<TouchLookPad>& c) {
    c.field("sensitivityX", &TouchLookPad::sensitivityX)
        .field("sensitivityY", &TouchLookPad::sensitivityY)
        .field("lastDelta", &TouchLookPad::lastDelta);
}

}  // namespace eng
