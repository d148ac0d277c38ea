#pragma once
// Plain data of the physics layer: bounds, hits, contacts, force modes, layer masks.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// Axis-aligned box in world space.
struct Bounds {
    Vec3 center{0};
    Vec3 size{0};

    Bounds() = default;
    Bounds(Vec3 c, Vec3 s) : center(c), size(s) {}
    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
    bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vec3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    Vec3 ClosestPoint(Vec3 p) const { return glm::clamp(p, min(), max()); }
    float SqrDistance(Vec3 p) const {
        Vec3 d = p - ClosestPoint(p);
        return glm::dot(d, d);
    }
    void Encapsulate(Vec3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    bool operator==(const Bounds&) const = default;
};

// Whether a query reports trigger colliders. Queries leave triggers out unless asked.
enum class QueryTriggers : int { Ignore = 0, Collide = 1 };

enum class ForceMode : int {
    Force = 0,           // mass * distance / time^2, applied over the step
    Impulse = 1,         // mass * distance / time, at once
    VelocityChange = 2,  // distance / time, at once, whatever the mass
    Acceleration = 5,    // distance / time^2, over the step, whatever the mass
};

// Bit flags; the combined names are what scene files usually write.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) { return (int(set) & int(flag)) == int(flag); }

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;         // the body the collider belongs to, if any
    GameObject* gameObject = nullptr;       // the collider's object
    Transform* transform = nullptr;         // the collider's (or its body's) transform
};

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};        // points from the other collider toward this one
    float separation = 0;  // negative while penetrating
};

// What OnCollisionEnter receives; "other" fields describe the collider that was hit.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec3 relativeVelocity{0};   // velocity of the other side minus this side's, before the impact
    std::vector<ContactPoint> contacts;

    float relativeSpeed() const { return glm::length(relativeVelocity); }
    Vec3 point() const { return contacts.empty() ? Vec3(0) : contacts[0].point; }
    Vec3 normal() const { return contacts.empty() ? Vec3(0) : contacts[0].normal; }
    size_t contactCount() const { return contacts.size(); }
};

// Layer masks are plain ints: bit n set means layer n takes part.
namespace layers {
constexpr int kAll = ~0;
constexpr int kIgnoreRaycast = 2;                       // the layer the default mask leaves out
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);
constexpr int Bit(int layer) { return layer >= 0 && layer < 32 ? int(1u << layer) : 0; }
constexpr bool InMask(int mask, int layer) { return (unsigned(mask) >> unsigned(layer & 31)) & 1u; }
}  // namespace layers

}  // namespace eng
