/*
 * Answers whether a control may react right now and where it lies on screen.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Selectable::IsInteractable() const {
    // The control's own flag is not enough: the component must also be active and its canvas
    // groups interactable.
    return interactable && isActiveAndEnabled() && CanvasGroup::Effective(gameObject()).interactable;
}

Rect Selectable::ScreenRect() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : Rect{};
}

ENG_REGISTER(Selectable)
void Selectable::Bind(ClassBuilder<Selectable>& c) { c.field("interactable", &Selectable::interactable); }

}  // namespace eng
