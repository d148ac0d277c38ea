/*
 * Gives behaviours a static way into the physics world, so they need no pointer to it. The
 * overloads differ in argument order and in whether they fill a RaycastHit, and the defaults leave
 * out triggers and, for rays, the layer kIgnoreRaycast. It also pulls in the collider and body
 * headers, so including it is enough to use the results.
 */
#pragma once
// Physics queries and settings of the current engine, as behaviours use them.
//
//   RaycastHit hit;
//   if (Physics::Raycast(eye, dir, 100, ~layers::Bit(23), hit)) hit.collider->...
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

class Physics {
public:
    // The world cuts ray ranges to 1e6 units, so passing this value searches that far.
    static constexpr float kInfinity = 1e30f;   // "no limit" for maxDistance

    // On a miss `hit` keeps its former contents, so read it only after a true result.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                        QueryTriggers q = QueryTriggers::Ignore);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = layers::kDefaultRaycastLayers, QueryTriggers q = QueryTriggers::Ignore);
    // Answers only whether something is in the way; no hit data is copied out.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        int layerMask = layers::kDefaultRaycastLayers, QueryTriggers q = QueryTriggers::Ignore);
    // The ray's direction need not have unit length, and distances still come out in world units.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = layers::kDefaultRaycastLayers, QueryTriggers q = QueryTriggers::Ignore);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = layers::kDefaultRaycastLayers,
                                              QueryTriggers q = QueryTriggers::Ignore);
    static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask = layers::kDefaultRaycastLayers,
                         QueryTriggers q = QueryTriggers::Ignore);
    static bool Linecast(Vec3 start, Vec3 end, int layerMask = layers::kDefaultRaycastLayers,
                         QueryTriggers q = QueryTriggers::Ignore);
    // Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = layers::kAll,
                                                QueryTriggers q = QueryTriggers::Ignore);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Queries sync by themselves; call this when transforms have changed and the physics state
    // must follow before the next query or step.
    static void SyncTransforms();
};

}  // namespace eng
