#pragma once
// The on-screen movement stick: it centres where the finger lands, and the finger's offset,
// divided by `radius` and kept within the unit circle, drives the joystick axes of the
// bindings ("Horizontal" and "Vertical").
#include "engine/input/Pointer.h"
#include "engine/scene/Component.h"

namespace eng {

class TouchJoystick : public Component, public PointerHandler {
    ENG_CLASS(TouchJoystick, Component)
public:
    float radius = 80;       // pixels of finger travel for full deflection
    float deadZone = 0.1f;   // deflections below this read 0
    Vec2 value{0};           // the current deflection

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

private:
    void Set(Vec2 v);
    Vec2 centre_{0};
};

}  // namespace eng
