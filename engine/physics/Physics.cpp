/*
 * Forwards static calls to the PhysicsWorld of the engine that is current at the moment of the
 * call. Nothing is cached here, so the same call can reach another world once another engine is
 * current. Without a world, queries report a miss or an empty list, setters do nothing and gravity
 * falls back to a default. The ray overloads without a world lookup and both line casts reorder
 * their arguments and end in one of the two that have it.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit, QueryTriggers q) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, &hit, q);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers q) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, q);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers q) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, nullptr, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers q) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers q) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, q) : std::vector<RaycastHit>{};
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask, QueryTriggers q) {
    // The unnormalized difference serves as direction because the world normalizes it; its length
    // becomes the range. From (0,0,0) to (0,0,5) the ray covers 5 units. Equal end points give a
    // zero direction, which counts as a miss.
    return Raycast(start, end - start, glm::length(end - start), layerMask, hit, q);
}

bool Physics::Linecast(Vec3 start, Vec3 end, int layerMask, QueryTriggers q) {
    return Raycast(start, end - start, glm::length(end - start), layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers q) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapSphere(center, radius, layerMask, q) : std::vector<Collider*>{};
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(Vec3 g) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Without a world the answer is false, meaning that no pair is ignored.
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->GetIgnoreLayerCollision(a, b);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

}  // namespace eng
