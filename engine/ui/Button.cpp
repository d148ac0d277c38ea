/*
 * Invokes the onClick event for a pointer click or a call to Press, provided the button is
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"

namespace eng {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

ENG_REGISTER(Button)
void Button::Bind(ClassBuilder<Button>& c) { c.field("onClick", &Button::onClick).op("Press", &Button::Press); }

}  // namespace eng
