/*
 * Declares a collider whose shape is a sphere of adjustable radius.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    ENG_CLASS(SphereCollider, Collider)
public:
    float radius = 0.5f;
    ShapeDesc Describe() const override;
};

}  // namespace eng
