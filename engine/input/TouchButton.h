#pragma once
// An on-screen button: held while a finger (or the mouse standing in for one) rests on it, it
// holds the virtual button it names.
#include <string>

#include "engine/input/Pointer.h"
#include "engine/scene/Component.h"

namespace eng {

class TouchButton : public Component, public PointerHandler {
    ENG_CLASS(TouchButton, Component)
public:
    std::string button;   // virtual button name, e.g. "Interact"
    bool pressed = false;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

private:
    void Hold(bool on);
};

}  // namespace eng
