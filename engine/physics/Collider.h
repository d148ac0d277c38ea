#pragma once
// Colliders give an object a shape in the physics world. They follow their object's transform on
// their own: before every physics step and every query the world picks up whatever moved,
// was re-parented, enabled, disabled, activated or deactivated.
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
struct ColliderRuntime;

// A collider's shape in its object's local space, before the object's scale.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0};
    Vec3 size{1};             // box
    float radius = 0.5f;      // sphere, capsule
    float height = 2;         // capsule, end to end
    int axis = 1;             // capsule: 0 X, 1 Y, 2 Z
    const std::vector<Vec3>* vertices = nullptr;   // mesh
    const std::vector<int>* triangles = nullptr;
    uint64_t meshRevision = 0;
    bool operator==(const ShapeDesc& o) const {
        return kind == o.kind && center == o.center && size == o.size && radius == o.radius && height == o.height &&
               axis == o.axis && vertices == o.vertices && triangles == o.triangles && meshRevision == o.meshRevision;
    }
};

class Collider : public Component {
    ENG_CLASS(Collider, Component)
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0};
    // Static solid colliders shape the navigation mesh unless this is off (doors turn it off).
    bool carveNavMesh = true;

    Bounds bounds() const;                // world-space box around the shape
    Vec3 ClosestPoint(Vec3 p) const;      // on or in the shape; p itself when inside
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) const;   // this collider alone
    Rigidbody* attachedRigidbody() const;
    bool isCharacter() const { return isCharacter_; }

    virtual ShapeDesc Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ColliderRuntime& runtime() const { return *rt_; }

protected:
    Collider();
    bool isCharacter_ = false;

private:
    std::unique_ptr<ColliderRuntime> rt_;
};

}  // namespace eng
