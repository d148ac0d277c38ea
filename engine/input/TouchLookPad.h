#pragma once
// The on-screen look area: a finger dragged across it turns the view. Each frame's drag, in
// pixels, is scaled by the pad's own sensitivities and then by the stored preference
// "MouseSensitivity" (0.25 while it was never stored), and feeds the look axes of the
// bindings ("Mouse X" and "Mouse Y").
#include "engine/input/Pointer.h"
#include "engine/scene/Component.h"

namespace eng {

class TouchLookPad : public Component, public PointerHandler {
    ENG_CLASS(TouchLookPad, Component)
public:
    static constexpr float kDefaultSensitivity = 0.25f;
    float sensitivityX = 1;
    float sensitivityY = 1;
    Vec2 lastDelta{0};   // what it fed the look axes last

    void OnDrag(const PointerEvent& e) override;

    static float StoredSensitivity();
};

}  // namespace eng
