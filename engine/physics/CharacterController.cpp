/*
 * Moves an upright capsule by sweeping it through the Bullet world and sliding along what it hits.
 * `Move` first syncs the world and pushes the capsule out of overlaps, then lets `MoveCore` work
 * out an end position, and only then writes that to the collision object and the transform.
 * `SimpleMove` adds gravity on top of `Move`. Sweeps and overlap tests share one rule for what
 * blocks a character. Positions inside the sweeps are capsule centres, not object positions.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Engine.h"

namespace eng {

// ---- sweeps, in the world's insides -----------------------------------------------------------

bool PhysicsWorld::Impl::CharacterIgnores(const CharacterController& cc, const btCollisionObject* o) const {
    if (o == cc.runtime().object.get()) return true;
    // Triggers and other objects without contact response are seen by queries but never stop the
    // character.
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return true;
    if (o->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return true;
    const GameObject* g = nullptr;
    switch (OwnerKind(o->getUserIndex())) {
        case OwnerKind::Collider: g = &static_cast<Collider*>(o->getUserPointer())->gameObject(); break;
        case OwnerKind::Body: g = &static_cast<Rigidbody*>(o->getUserPointer())->gameObject(); break;
        // Without a collider or a body as owner there is no game object to take a layer or parent
        // from, so it doesn't block.
        default: return true;
    }
    // What the character carries (its own children) never blocks it.
    if (g->transform().IsChildOf(&cc.transform())) return true;
    return !LayersCollide(cc.gameObject().layer(), g->layer());
}

namespace {

// Keeps the nearest blocking hit of a sweep. `needsCollision` replaces Bullet's group and mask
// test with `CharacterIgnores`.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const PhysicsWorld::Impl* impl;
    const CharacterController* cc;
    btVector3 dir;
    SweepCallback(const PhysicsWorld::Impl* i, const CharacterController* c, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), impl(i), cc(c), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !impl->CharacterIgnores(*cc, static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A capsule touching a wall with normal (1,0,0) and moving along (1,0,0) gives a dot of 1.
        // Recording that hit would pin it to the wall, so it is dropped and the closest fraction
        // stays as it was.
        if (n.dot(dir) > btScalar(1e-4)) return 1;   // a surface the capsule is leaving
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Keeps only the deepest overlap of a contact test; `Depenetrate` resolves one contact per pass.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* impl;
    const CharacterController* cc;
    const btCollisionObject* self;
    float depth = 0;
    btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !impl->CharacterIgnores(*cc, static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper*, int,
                             int) override {
        // Bullet reports overlap as a negative distance. Depth starts at 0, so contacts that
        // merely touch or are still apart are not recorded.
        float d = -cp.getDistance();
        if (d > depth) {
            depth = d;
            // The normal points from body B toward body A.
            normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

}  // namespace

PhysicsWorld::Impl::Sweep PhysicsWorld::Impl::SweepCharacter(CharacterController& cc, Vec3 from, Vec3 to) {
    Sweep out;
    auto& rt = cc.runtime();
    // A zero-length sweep has no direction to normalise, so it counts as no hit. `advance` relies
    // on this when it divides by the length after a hit.
    if (glm::length(to - from) < 1e-7f) return out;
    auto* shape = static_cast<btConvexShape*>(rt.btShape.get());
    // Both ends use the identity rotation: the capsule stays upright however its object is turned.
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
    SweepCallback cb(this, &cc, ToBt(from), ToBt(to));
    world.convexSweepTest(shape, a, b, cb, 0);
    if (!cb.hasHit()) return out;
    out.hit = true;
    out.fraction = cb.m_closestHitFraction;
    out.normal = math::Normalized(FromBt(cb.m_hitNormalWorld));
    out.point = FromBt(cb.m_hitPointWorld);
    return out;
}

// Pushes the capsule out along the deepest contact, then tests again, because leaving one wall can
// press it into another. After six passes the last centre is returned even if some overlap
// remains. The collision object is left at a tested position, so the caller must finish with
// `PlaceCharacter`.
Vec3 PhysicsWorld::Impl::Depenetrate(CharacterController& cc, Vec3 center) {
    auto& rt = cc.runtime();
    btCollisionObject* obj = rt.object.get();
    for (int i = 0; i < 6; ++i) {
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        PenetrationCallback cb;
        cb.impl = this;
        cb.cc = &cc;
        cb.self = obj;
        world.contactTest(obj, cb);
        if (cb.depth < 1e-4f) break;
        // The extra 0.0001 ends the overlap instead of leaving an exact touch: a depth of 0.02
        // moves the centre by 0.0201.
        center += FromBt(cb.normal) * (cb.depth + 1e-4f);
    }
    return center;
}

void PhysicsWorld::Impl::PlaceCharacter(CharacterController& cc, Vec3 center) {
    auto& rt = cc.runtime();
    rt.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // Refreshes the broadphase box now, so queries made before the next physics step find the
    // character at its new place.
    world.updateSingleAabb(rt.object.get());
    rt.shape.position = center;
    Touch(&cc);   // moved without its transform's version telling the next sync
}

// ---- the controller ---------------------------------------------------------------------------

namespace {
// Gap left in front of a hit, so that the next sweep doesn't start in contact with the surface.
constexpr float kSkin = 0.005f;

CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(int(a) | int(b)); }

struct MoveResult {
    Vec3 center;
    CollisionFlags flags = CollisionFlags::None;
    bool steepLanding = false;
};

// Works out a move in a fixed order: up by the step height, sideways with sliding, up by the
// motion, then down by the lift plus the fall. It changes neither the collision object nor the
// transform, so `Move` can run it again from the same start. `cosLimit` is the smallest upward
// normal component that counts as walkable.
MoveResult MoveCore(PhysicsWorld::Impl& w, CharacterController& cc, Vec3 p, Vec3 motion, float stepUp, float cosLimit) {
    MoveResult r;
    auto sweep = [&](Vec3 from, Vec3 delta) { return w.SweepCharacter(cc, from, from + delta); };
    // Advances along `delta` up to the first hit, keeping a skin's distance.
    auto advance = [&](Vec3& at, Vec3 delta, PhysicsWorld::Impl::Sweep& s) {
        float len = glm::length(delta);
        s = sweep(at, delta);
        if (!s.hit) {
            at += delta;
            return len;
        }
        // A 1 unit move hit at fraction 0.5 travels 0.495. A hit closer than the skin gives 0
        // rather than a step backwards.
        float travel = std::max(0.0f, s.fraction * len - kSkin);
        at += delta / len * travel;
        return travel;
    };
    Vec3 horizontal(motion.x, 0, motion.z);
    PhysicsWorld::Impl::Sweep s;
    float lifted = 0;
    // Only the height really gained is kept. Under a low ceiling that may be less than `stepUp`,
    // and the downward leg must give back the same amount.
    if (stepUp > 0 && glm::length(horizontal) > 1e-6f) lifted = advance(p, Vec3(0, stepUp, 0), s);

    Vec3 remaining = horizontal;
    // Each pass spends part of the motion and turns the rest along the surface; the limit stops
    // endless bouncing in a corner.
    for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
        float len = glm::length(remaining);
        float moved = advance(p, remaining, s);
        if (!s.hit) break;
        Vec3 n = s.normal;
        if (n.y < cosLimit) {   // a wall or a slope too steep: slide along it without climbing
            r.flags = r.flags | CollisionFlags::Sides;
            // Flattening the normal keeps a steep slope from turning sideways motion into a climb.
            // A purely vertical normal, as from a ceiling, becomes zero and ends the sideways
            // move.
            n.y = 0;
            n = math::Normalized(n);
            if (n == Vec3(0)) break;
        }
        Vec3 rest = remaining / len * (len - moved);
        // Removes the part that points into the surface. With normal (-1,0,0), a rest of
        // (0.3,0,0.4) becomes (0,0,0.4). On a walkable slope the normal keeps its Y, so the result
        // leads uphill.
        remaining = rest - n * glm::dot(rest, n);
    }

    if (motion.y > 0) {
        advance(p, Vec3(0, motion.y, 0), s);
        if (s.hit) r.flags = r.flags | CollisionFlags::Above;
    }
    // Undoes the lift as well as falling: lifted 0.3 with a motion of -0.1 goes down up to 0.4. A
    // step in between stops the drop early, which is how the character ends up on top of it.
    float down = lifted + std::max(0.0f, -motion.y);
    if (down > 0) {
        advance(p, Vec3(0, -down, 0), s);
        if (s.hit && s.normal.y > 1e-3f) {
            // Set for steep ground too, so `isGrounded` is also true while sliding down a slope.
            r.flags = r.flags | CollisionFlags::Below;
            if (s.normal.y < cosLimit) {
                // Without the lift the slope would have blocked the sideways sweep, so the caller
                // repeats the move with no step.
                r.steepLanding = lifted > 0;
                r.flags = r.flags | CollisionFlags::Sides;
                // Too steep to stand on: slide down the rest of the way along the slope.
                Vec3 rest(0, -down * (1 - s.fraction), 0);
                // For a normal of (0.866,0.5,0) and 0.2 of drop left, the slide is about
                // (0.087,-0.15,0).
                Vec3 slide = rest - s.normal * glm::dot(rest, s.normal);
                if (glm::length(slide) > 1e-6f) advance(p, slide, s);
            }
        } else if (s.hit) {
            r.flags = r.flags | CollisionFlags::Sides;
        }
    }
    r.center = p;
    return r;
}

}  // namespace

CharacterController::CharacterController() { isCharacter_ = true; }

ShapeDesc CharacterController::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    // The caps alone need two radii: height 0.5 with radius 0.5 is described as 1, a sphere.
    d.height = std::max(height, 2 * radius);
    d.axis = 1;
    return d;
}

// Bad or too short motions return the flags of the last move, so a character standing still stays
// grounded. Outside a world or while inactive it returns None and leaves the stored state alone.
CollisionFlags CharacterController::Move(Vec3 motion) {
    if (!math::Finite(motion)) {
        Log::Error("CharacterController.Move on {}: the motion is not a number; ignored", gameObject().name());
        return flags_;
    }
    auto& rt = runtime();
    if (!rt.world || !isActiveAndEnabled()) return CollisionFlags::None;
    float dt = Time::deltaTime;
    if (glm::length(motion) < minMoveDistance) {
        velocity_ = Vec3(0);
        return flags_;
    }
    // Other colliders must be at their current places before the sweeps, and `rt.shape.position`
    // is read as the start only after both updates.
    rt.world->SyncTransforms();
    rt.world->impl().UpdateCollider(this, true, false);   // height or centre changed this frame (crouching)
    if (!rt.valid || !rt.object) {   // degenerate shape (already logged): move without collisions
        transform().SetPosition(transform().position() + motion);
        velocity_ = dt > 0 ? motion / dt : Vec3(0);
        return flags_ = CollisionFlags::None;
    }
    PhysicsWorld::Impl& w = rt.world->impl();
    Vec3 start = rt.shape.position;
    Vec3 p = w.Depenetrate(*this, start);
    // The small margin lets a slope exactly at the limit pass: 45 degrees gives about 0.7070
    // instead of 0.7071.
    float cosLimit = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad) - 1e-4f;
    float step = std::clamp(stepOffset, 0.0f, std::max(height, 2 * radius));
    MoveResult r = MoveCore(w, *this, p, motion, step, cosLimit);
    if (r.steepLanding) r = MoveCore(w, *this, p, motion, 0, cosLimit);   // the step led onto a slope: no step
    w.PlaceCharacter(*this, r.center);
    transform().SetPosition(r.center - center);
    // Must follow `SetPosition`: it records the version that write produced, so this move isn't
    // taken for an outside change of the transform.
    rt.version = transform().version();
    flags_ = r.flags;
    isGrounded_ = HasFlag(flags_, CollisionFlags::Below);
    // Measured from where the capsule really went, push-out included, so running into a wall reads
    // slower than the requested motion.
    velocity_ = dt > 0 ? (r.center - start) / dt : Vec3(0);
    return flags_;
}

// Fall speed builds up over the frames in the air. On the ground it restarts from 0, yet one frame
// of gravity is still applied: at 0.02 s that is -0.196 units per second, or about 0.004 down,
// enough for `Move` to find the floor again.
bool CharacterController::SimpleMove(Vec3 speed) {
    float dt = Time::deltaTime;
    PhysicsWorld* w = runtime().world;
    float g = w ? w->gravity().y : -9.81f;
    if (isGrounded_) fallSpeed_ = 0;
    fallSpeed_ += g * dt;
    Move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (isGrounded_) fallSpeed_ = 0;
    return isGrounded_;
}

ENG_REGISTER(CharacterController)

void CharacterController::Bind(ClassBuilder<CharacterController>& c) {
    c.enumeration<CollisionFlags>("CollisionFlags", {{"None", CollisionFlags::None},
                                                     {"Sides", CollisionFlags::Sides},
                                                     {"Above", CollisionFlags::Above},
                                                     {"Below", CollisionFlags::Below}});
    c.field("height", &CharacterController::height)
        .field("radius", &CharacterController::radius)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::skinWidth)
        .field("minMoveDistance", &CharacterController::minMoveDistance)
        .field("velocity", &CharacterController::velocity_)
        .field("isGrounded", &CharacterController::isGrounded_)
        .op("Move", &CharacterController::Move)
        .op("SimpleMove", &CharacterController::SimpleMove);
}

}  // namespace eng
