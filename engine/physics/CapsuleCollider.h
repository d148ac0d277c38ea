#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
    ENG_CLASS(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2;       // end to end, caps included
    int direction = 1;      // axis of the capsule: 0 X, 1 Y, 2 Z
    ShapeDesc Describe() const override;
};

}  // namespace eng
