#pragma once
// Inside the physics layer only: Bullet types and the runtime state kept beside each component.
#include <bullet/BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <bullet/btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(Vec3 p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Bullet objects point back at their owner: user index says which kind.
enum class OwnerKind : int { None = 0, Collider = 1, Body = 2 };

// A collider's shape in world space, for the analytic queries.
struct WorldShape {
    ShapeDesc::Kind kind = ShapeDesc::Kind::Box;
    Vec3 position{0};      // world centre of the shape
    Quat rotation{1, 0, 0, 0};
    Vec3 half{0.5f};       // box half extents, scaled
    float radius = 0.5f;   // sphere, capsule, scaled
    float halfSegment = 0; // capsule: half the distance between the cap centres
    int axis = 1;
    const std::vector<Vec3>* meshVertices = nullptr;   // scaled, local to position/rotation
    const std::vector<int>* meshTriangles = nullptr;
};

// Computes the world shape of a collider from its description and transform. False with a reason
// when the shape is degenerate.
bool ComputeWorldShape(const Collider& c, const ShapeDesc& d, WorldShape& out, std::string* problem,
                       std::vector<Vec3>* scaledMesh);
Bounds ShapeBounds(const WorldShape& s);
Vec3 ShapeClosestPoint(const WorldShape& s, Vec3 p);
// Ray from `o` along unit `d`, up to `maxT`. Rays that start inside a convex shape miss it.
bool ShapeRaycast(const WorldShape& s, Vec3 o, Vec3 d, float maxT, float& t, Vec3& normal);

struct ColliderRuntime {
    PhysicsWorld* world = nullptr;      // registered with
    bool valid = false;                 // has a usable shape
    bool reported = false;              // the current problem was logged
    bool built = false;
    ShapeDesc desc;                     // what the shape was built from
    Vec3 scale{1};
    bool trigger = false;
    uint64_t version = ~uint64_t(0);    // transform version the pose was taken at
    WorldShape shape;
    std::vector<Vec3> scaledMesh;       // mesh vertices with the scale applied
    std::vector<int> meshTriangles;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;   // own object; null while part of a body
    Rigidbody* body = nullptr;          // body the collider belongs to (solid: part of its shape)
    bool inCompound = false;
    btTransform childLocal = btTransform::getIdentity();
    size_t index = 0;                   // position in the world's list
    uint64_t serial = 0;                // creation order, for stable query results
    uint64_t movedStep = 0;             // the physics step before which it was last moved
    uint64_t touchedStep = 0;           // ... moved, built, attached or given another layer
    int layer = -1;                     // its object's layer when last looked at
};

struct BodyRuntime {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> parts;       // solid colliders making up the compound
    bool inWorld = false;
    bool shapeDirty = true;
    bool massDirty = true;
    float goodMass = 1;
    bool kinematic = false;
    float appliedMass = -1;
    bool appliedGravity = true;
    RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;
    float appliedDrag = -1, appliedAngularDrag = -1;
    uint64_t version = ~uint64_t(0);    // transform version after our last write
    Vec3 lastVelocityField{0}, lastAngularField{0};
    Vec3 preVelocity{0}, preAngular{0}; // before the current step, for impact speeds
    bool reportedMass = false;
    bool reportedPose = false;
    size_t index = 0;
};

}  // namespace eng
