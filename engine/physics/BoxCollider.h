/*
 * Adds only a size to the base collider, which holds the centre.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    ENG_CLASS(BoxCollider, Collider)
public:
    Vec3 size{1};
    ShapeDesc Describe() const override;
};

}  // namespace eng
