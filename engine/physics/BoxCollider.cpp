/*
 * Fills a fresh box description from the current fields on each call, so a changed size shows in
 * the next one.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/GameObject.h"

namespace eng {

ShapeDesc BoxCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center;
    d.size = size;
    return d;
}

ENG_REGISTER(BoxCollider)

void BoxCollider::Bind(ClassBuilder<BoxCollider>& c) { c.field("size", &BoxCollider::size); }

}  // namespace eng
