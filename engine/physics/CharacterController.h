#pragma once
// An upright capsule moved by code: Move sweeps it through the world, slides it along walls,
// climbs steps up to `stepOffset` and walks slopes up to `slopeLimit`. It is a collider too, so
// triggers see it and rays hit it; dynamic bodies bump into it but it is never pushed.
#include "engine/physics/Collider.h"

namespace eng {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline bool HasFlag(CollisionFlags set, CollisionFlags f) { return (int(set) & int(f)) != 0; }

class CharacterController : public Collider {
    ENG_CLASS(CharacterController, Collider)
public:
    CharacterController();

    float height = 2;
    float radius = 0.5f;
    float slopeLimit = 45;      // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;    // kept for scene files; the sweeps use a small fixed skin
    float minMoveDistance = 0.001f;

    CollisionFlags Move(Vec3 motion);
    // Moves at `speed` (units per second, Y ignored) with gravity, over this frame's time.
    bool SimpleMove(Vec3 speed);

    Vec3 velocity() const { return velocity_; }
    bool isGrounded() const { return isGrounded_; }
    CollisionFlags collisionFlags() const { return flags_; }

    ShapeDesc Describe() const override;

private:
    Vec3 velocity_{0};
    bool isGrounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    float fallSpeed_ = 0;
};

}  // namespace eng
