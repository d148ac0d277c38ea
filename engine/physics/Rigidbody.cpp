/*
 * Puts a component face on a Bullet rigid body. Enabling registers the component with the scene's
 * PhysicsWorld and disabling takes it out again; the Bullet body itself sits in the runtime
 * struct. Reads come from that body while there is one, and otherwise from the stored velocity
 * fields or the transform. The force calls share one path: refuse values that are not finite,
 * return if there is no body or it is kinematic, let the world sync, apply, then wake the body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {

// Callers return at once on false, so one bad vector is logged and dropped before it can spread
// through Bullet's solver into other bodies.
bool CheckFinite(const Rigidbody& b, const char* what, Vec3 v) {
    if (math::Finite(v)) return true;
    Log::Error("Rigidbody.{} on {}: the value is not a number; ignored", what, b.gameObject().name());
    return false;
}

}  // namespace

Rigidbody::Rigidbody() : rt_(std::make_unique<BodyRuntime>()) {}
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    Scene* s = gameObject().scene();
    // Without a scene, an engine or a physics system, w is null and the component stays
    // unregistered; the other methods therefore test for a body before using it.
    if (PhysicsWorld* w = s && s->engine() ? s->engine()->GetSystem<PhysicsWorld>() : nullptr) w->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (rt_->world) rt_->world->RemoveBody(this);
}

// With no body, the field returns what SetVelocity last stored, so a velocity set early can still
// be read back.
Vec3 Rigidbody::velocity() const { return rt_->body ? FromBt(rt_->body->getLinearVelocity()) : velocityField_; }
Vec3 Rigidbody::angularVelocity() const { return rt_->body ? FromBt(rt_->body->getAngularVelocity()) : angularVelocityField_; }

void Rigidbody::SetVelocity(Vec3 v) {
    if (!CheckFinite(*this, "velocity", v)) return;
    // The field and its last known copy change together, so the world does not take this call for
    // an outside write to the reflected field.
    velocityField_ = rt_->lastVelocityField = v;
    if (rt_->body) {
        rt_->body->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping body is not
        // moved.
        rt_->body->activate(true);
    }
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!CheckFinite(*this, "angularVelocity", w)) return;
    angularVelocityField_ = rt_->lastAngularField = w;
    if (rt_->body) {
        rt_->body->setAngularVelocity(ToBt(w));
        rt_->body->activate(true);
    }
}

Vec3 Rigidbody::position() const {
    return rt_->body ? FromBt(rt_->body->getWorldTransform().getOrigin()) : transform().position();
}
Quat Rigidbody::rotation() const {
    return rt_->body ? FromBt(rt_->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!CheckFinite(*this, "AddForce", force) || !rt_->body || isKinematic) return;
    rt_->world->SyncTransforms();   // a body added this frame gets its mass first
    btRigidBody& b = *rt_->body;
    // Bullet stores the inverse mass, with 0 for a body that cannot be pushed; m is then 0 too,
    // which avoids the division. For a mass of 2, an Acceleration of 3 becomes a force of 6, which
    // moves the body at 3 again.
    float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: b.applyCentralForce(ToBt(force * m)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: b.applyCentralImpulse(ToBt(force * m)); break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!CheckFinite(*this, "AddTorque", torque) || !rt_->body || isKinematic) return;
    rt_->world->SyncTransforms();
    btRigidBody& b = *rt_->body;
    btVector3 t = ToBt(torque);
    // These two modes ask for a change in spin whatever the inertia. Bullet will multiply by the
    // inverse inertia, so the torque is multiplied by the inertia first; a determinant of 0 has no
    // inverse and leaves the torque as given.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        btMatrix3x3 inv = b.getInvInertiaTensorWorld();
        if (inv.determinant() != 0) t = inv.inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b.applyTorque(t);
    else b.applyTorqueImpulse(t);
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!CheckFinite(*this, "AddForceAtPosition", force) || !CheckFinite(*this, "AddForceAtPosition", position) ||
        !rt_->body || isKinematic)
        return;
    rt_->world->SyncTransforms();
    btRigidBody& b = *rt_->body;
    float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
    // Bullet wants the point as an offset from the centre of mass, in world axes; the offset is
    // what turns part of the push into spin.
    btVector3 rel = ToBt(position) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b.applyForce(ToBt(force), rel); break;
        case ForceMode::Acceleration: b.applyForce(ToBt(force * m), rel); break;
        case ForceMode::Impulse: b.applyImpulse(ToBt(force), rel); break;
        case ForceMode::VelocityChange: b.applyImpulse(ToBt(force * m), rel); break;
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !CheckFinite(*this, "AddExplosionForce", position))
        return;
    if (!rt_->body || isKinematic) return;
    rt_->world->SyncTransforms();
    Vec3 com = FromBt(rt_->body->getCenterOfMassPosition());
    // Distance to the body's surface, so a large body near the blast is not spared.
    float d = glm::length(com - position);
    // For a box, sphere or capsule that contains the blast, the closest point is the blast itself,
    // so d becomes 0 and the push is at full strength.
    for (Collider* c : rt_->parts) d = std::min(d, glm::length(ShapeClosestPoint(c->runtime().shape, position) - position));
    if (radius > 0 && d > radius) return;
    // Linear falloff: with radius 10 and d 4 the factor is 0.6, so a force of 500 pushes with 300.
    float falloff = radius > 0 ? 1.0f - d / radius : 1.0f;
    // Only the direction uses the lowered centre; the falloff keeps the real distance. A body 3
    // away at the same height, with a modifier of 3, is pushed up at 45 degrees.
    Vec3 dir = math::Normalized(com - (position - math::Up() * upwardsModifier));
    // A body centred exactly on the lowered point gives no direction to push in.
    if (dir == Vec3(0)) dir = math::Up();
    AddForce(dir * (force * falloff), mode);
}

// This writes the transform, not the body, so position() can still return the old place right
// after the call.
void Rigidbody::MovePosition(Vec3 p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(Quat q) { transform().SetRotation(q); }
void Rigidbody::Sleep() {
    if (rt_->body && !isKinematic) rt_->body->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
    if (rt_->body) rt_->body->activate(true);
}
bool Rigidbody::IsSleeping() const { return rt_->body && !rt_->body->isActive(); }

ENG_REGISTER(Rigidbody)

void Rigidbody::Bind(ClassBuilder<Rigidbody>& c) {
    c.enumeration<RigidbodyConstraints>("RigidbodyConstraints", {{"None", RigidbodyConstraints::None},
                                                                 {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                                                 {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                                                 {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                                                 {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                                                 {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                                                 {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                                                 {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                                                 {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                                                 {"FreezeAll", RigidbodyConstraints::FreezeAll}});
    // The two velocities bind to the mirror fields, not to the setters, so a reflected write skips
    // the finite check and waits for the world to apply it.
    c.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("velocity", &Rigidbody::velocityField_)
        .field("angularVelocity", &Rigidbody::angularVelocityField_)
        .op("AddForce", &Rigidbody::AddForceOp)
        .op("AddImpulse", &Rigidbody::AddImpulseOp)
        .op("WakeUp", &Rigidbody::WakeUp)
        .op("Sleep", &Rigidbody::Sleep);
}

}  // namespace eng
