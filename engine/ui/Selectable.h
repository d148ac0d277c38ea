#pragma once
// A UI control that takes presses: buttons, sliders, dropdowns, toggles, input fields. It
// acts only while `interactable` and its canvas groups are interactable.
#include "engine/input/Pointer.h"
#include "engine/scene/Component.h"

namespace eng {

class RectTransform;

class Selectable : public Component, public PointerHandler {
    ENG_CLASS(Selectable, Component)
public:
    bool interactable = true;
    bool IsInteractable() const;
    // The control's screen rectangle (pixels, y up), empty without a RectTransform.
    Rect ScreenRect() const;
};

}  // namespace eng
