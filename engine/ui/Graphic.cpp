/*
 * Binds the colour and ray-target flag that graphics such as Image inherit.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"

namespace eng {

ENG_REGISTER(Graphic)
void Graphic::Bind(ClassBuilder<Graphic>& c) {
    c.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng
