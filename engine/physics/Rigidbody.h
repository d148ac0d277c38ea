#pragma once
// A rigid body moves its object under physics. The solid colliders on its object and on
// descendants without a body of their own make up its shape. Dynamic bodies write their pose
// back to the transform after every step; kinematic bodies follow the transform and push
// dynamic ones. Removing the component (or disabling it) leaves the colliders static.
#include <memory>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

struct BodyRuntime;

class Rigidbody : public Component {
    ENG_CLASS(Rigidbody, Component)
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;         // radians per second
    void SetAngularVelocity(Vec3 w);
    Vec3 position() const;                // where the body is in the physics world
    Quat rotation() const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, weaker with distance, nothing beyond `radius` (0: no limit).
    // `upwardsModifier` moves the centre of the push down, which lifts what it hits.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    BodyRuntime& runtime() const { return *rt_; }

private:
    void AddForceOp(Vec3 f) { AddForce(f); }
    void AddImpulseOp(Vec3 f) { AddForce(f, ForceMode::Impulse); }
    // The reflected velocity fields mirror the body: the world refreshes them after each step and
    // applies them when someone else (a scene file, the console) has written a new value.
    friend class PhysicsWorld;
    Vec3 velocityField_{0};
    Vec3 angularVelocityField_{0};
    std::unique_ptr<BodyRuntime> rt_;
};

}  // namespace eng
