/*
 * Each touch event ends in one setter that stores the deflection and hands it to the input system
 * under this component's id.
 */
#include "engine/input/TouchJoystick.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace eng {

void TouchJoystick::Set(Vec2 v) {
    value = v;
    if (auto* in = Input::System()) in->SetTouchStick(id(), v);
}

void TouchJoystick::OnPointerDown(const PointerEvent& e) {
    centre_ = e.position;
    Set(Vec2(0));
}

void TouchJoystick::OnDrag(const PointerEvent& e) {
    // With radius 80, a finger 40 pixels to the right gives (0.5, 0); the max keeps a zero radius
    // from dividing by zero.
    Vec2 v = (e.position - centre_) / std::max(radius, 1.0f);
    float len = glm::length(v);
    if (len > 1) v /= len;
    if (len < deadZone) v = Vec2(0);
    Set(v);
}

void TouchJoystick::OnPointerUp(const PointerEvent&) { Set(Vec2(0)); }
// Without this a stick disabled mid-drag would keep steering.
void TouchJoystick::OnDisable() { Set(Vec2(0)); }

ENG_REGISTER(TouchJoystick)
void TouchJoystick::Bind(ClassBuilder<TouchJoystick>& c) {
    c.field("radius", &TouchJoystick::radius).field("deadZone", &TouchJoystick::deadZone).field("value", &TouchJoystick::value);
}

}  // namespace eng
