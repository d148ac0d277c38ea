/*
 * Describes the sphere in local, unscaled values, leaving scale and validity checks to
 * ComputeWorldShape, and exposes the radius to reflection.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/GameObject.h"

namespace eng {

ShapeDesc SphereCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

ENG_REGISTER(SphereCollider)

void SphereCollider::Bind(ClassBuilder<SphereCollider>& c) { c.field("radius", &SphereCollider::radius); }

}  // namespace eng
