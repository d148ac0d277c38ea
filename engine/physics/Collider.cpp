/*
 * Ties a collider's life to the physics world and answers geometric questions about that one
 * collider. Enabling registers it and disabling removes it. Bounds, closest point and raycast
 * compute the world shape afresh from `Describe` and the transform, so they don't depend on the
 * last sync. The attached body does come from the world's records.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {
// Null for an object without a scene, or a scene without an engine or physics world; callers then
// skip registration.
PhysicsWorld* WorldOf(Component& c) {
    Scene* s = c.gameObject().scene();
    Engine* e = s ? s->engine() : nullptr;
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

Collider::Collider() : rt_(std::make_unique<ColliderRuntime>()) {
    static uint64_t serial = 0;
    // Serials start at 1 and rise in creation order. The counter is a plain static, so colliders
    // must not be created on several threads at once.
    rt_->serial = ++serial;
}
Collider::~Collider() = default;

void Collider::OnEnable() {
    if (PhysicsWorld* w = WorldOf(*this)) w->AddCollider(this);
}

void Collider::OnDisable() {
    // Uses the world the collider was added to, not one looked up through the scene.
    if (rt_->world) rt_->world->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = WorldOf(*this)) w->ColliderDestroyed(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (rt_->world) {
        // Re-parenting can change the body, so the world catches up before the answer is read.
        rt_->world->SyncTransforms();
        return rt_->body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    WorldShape s;
    std::vector<Vec3> mesh;
    // A shape that can't be computed gives an empty box at the object's position.
    if (!ComputeWorldShape(*this, Describe(), s, nullptr, &mesh)) return Bounds(transform().position(), Vec3(0));
    return ShapeBounds(s);
}

Vec3 Collider::ClosestPoint(Vec3 p) const {
    WorldShape s;
    std::vector<Vec3> mesh;
    if (!math::Finite(p) || !ComputeWorldShape(*this, Describe(), s, nullptr, &mesh)) return transform().position();
    return ShapeClosestPoint(s, p);
}

bool Collider::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) const {
    Vec3 d = math::Normalized(direction);
    // Written as a negation so that a NaN distance is refused too. A zero direction ends here as
    // well.
    if (!math::Finite(origin) || !math::Finite(d) || d == Vec3(0) || !(maxDistance > 0)) return false;
    WorldShape s;
    std::vector<Vec3> mesh;
    if (!ComputeWorldShape(*this, Describe(), s, nullptr, &mesh)) return false;
    float t;
    Vec3 n;
    if (!ShapeRaycast(s, origin, d, maxDistance, t, n)) return false;
    hit.point = origin + d * t;
    hit.normal = n;
    hit.distance = t;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = rt_->world ? rt_->body : nullptr;
    hit.gameObject = &gameObject();
    // With a body the transform is the body's, while `gameObject` stays the collider's own.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &transform();
    return true;
}

ENG_REGISTER(Collider)

void Collider::Bind(ClassBuilder<Collider>& c) {
    c.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center).field("carveNavMesh", &Collider::carveNavMesh);
}

}  // namespace eng
