#pragma once
// A push button: a press and release on it calls its configured click event.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable {
    ENG_CLASS(Button, Selectable)
public:
    Event onClick;
    void Press();   // the click, as if tapped
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace eng
