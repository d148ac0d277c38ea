#pragma once
// The engine's physics system: one Bullet world per engine. Behaviours use the Physics facade;
// components register here themselves.
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Engine.h"

namespace eng {

class CharacterController;

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The world of the current engine, or null.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;
    void SceneLoaded(const Value& settings) override;

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;

    // Brings every collider and kinematic body up to date with its transform. Runs by itself
    // before each step and query; cheap when nothing changed.
    void SyncTransforms();

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit, QueryTriggers q);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers q);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers q);

    // Narrow-phase tests of trigger pairs in the last physics step: they follow what moved, not
    // how many pairs overlap.
    int triggerTests() const;

    // Every registered collider, enabled on an active object, in registration order.
    const std::vector<Collider*>& colliders() const;
    size_t bodyCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

    // Registration, from the components' lifecycle hooks.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderDestroyed(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
