/*
 * Builds a new capsule description from the current fields on each call. Radius and height go out
 * as set, without the minimum height the character controller applies.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/GameObject.h"

namespace eng {

ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.axis = direction;
    return d;
}

ENG_REGISTER(CapsuleCollider)

void CapsuleCollider::Bind(ClassBuilder<CapsuleCollider>& c) {
    c.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height).field("direction", &CapsuleCollider::direction);
}

}  // namespace eng
