/*
 * Keeps a Bullet world in step with the engine's colliders and rigidbodies and answers ray and
 * sphere queries on it. Registering a component sets a dirty flag; the next Sync builds shapes,
 * places each usable collider as its own object or in its body's compound, and then updates the
 * bodies. Step syncs, simulates, writes poses back, syncs again, compares contacts and trigger
 * pairs with the previous step, and delivers events last. Queries sync first, take candidates from
 * Bullet's box trees and then test the colliders' shapes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {
namespace {

// Remembers the last engine and its world, so repeated static calls skip the system lookup. The
// world's destructor clears it, or Current could hand out a dead pointer.
struct CurrentCache {
    Engine* engine = nullptr;
    PhysicsWorld* world = nullptr;
};
CurrentCache gCurrent;

constexpr float kContactSlop = 0.01f;   // contacts closer than this count as touching

// Linear search by name. A value that is not a record gives null just like a missing field, so
// callers need only one check.
const Value* FindField(const Value& rec, std::string_view name) {
    if (rec.kind != Value::Kind::Record) return nullptr;
    for (auto& [k, v] : rec.fields)
        if (k == name) return &v;
    return nullptr;
}

// Gives a pair of ids one key whichever side comes first, and returns whether `a` was the smaller.
// Ids 9 and 4 give the key (4, 9) and false; 4 and 9 give the same key and true.
bool OrderedKey(ObjectId a, ObjectId b, std::pair<ObjectId, ObjectId>& key) {
    key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    return a < b;
}

}  // namespace

// ---- the Bullet side -------------------------------------------------------------------------

bool PhysicsWorld::Impl::SolidPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    // Triggers carry this flag. Keeping them out of Bullet's pairs means the solver does no work
    // for them; DetectTriggers finds their overlaps instead.
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    // Neither side could be pushed by a contact, so the pair would only cost time.
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    // A body without solid parts holds the shared empty shape, which has nothing to collide with.
    if (a->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE ||
        b->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
        return false;
    return LayersCollide(LayerOf(a), LayerOf(b));
}

// Bullet asks this before it stores a pair of overlapping boxes, so a refused pair gets no
// manifold and no contact. The client object of a proxy is the collision object that was added
// with it.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return impl->SolidPairAllowed(static_cast<btCollisionObject*>(p0->m_clientObject),
                                      static_cast<btCollisionObject*>(p1->m_clientObject));
    }
};

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    filter = std::make_unique<PairFilter>();
    filter->impl = this;
    // Bullet keeps only the raw pointer, so the filter has to live as long as the pair cache uses
    // it.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    world.setGravity(ToBt(gravity));
    world.setForceUpdateAllAabbs(false);   // static colliders update their box when they move
}

PhysicsWorld::Impl::~Impl() {
    // Components normally leave on their own (OnDisable); whatever is left must not outlive the world.
    for (Collider* c : colliders) {
        // The runtime belongs to the component and may outlive this world. The Bullet object is
        // taken out of the world before it is freed, and the null world lets the component
        // register again elsewhere.
        auto& rt = c->runtime();
        if (rt.object) world.removeCollisionObject(rt.object.get());
        rt.object.reset();
        rt.world = nullptr;
        rt.body = nullptr;
        rt.inCompound = false;
    }
    for (Rigidbody* b : bodies) {
        auto& br = b->runtime();
        // Same order as for colliders: out of the world first, then the body is freed, and the
        // compound it may use as its shape after that.
        if (br.inWorld) world.removeRigidBody(br.body.get());
        br.body.reset();
        br.compound.reset();
        br.parts.clear();
        br.world = nullptr;
    }
}

// For a body this is the layer of the Rigidbody's object, so solid contacts of a compound ignore
// the layers of its child objects. Ray, sphere and trigger tests look at each collider's own layer
// instead.
int PhysicsWorld::Impl::LayerOf(const btCollisionObject* o) {
    switch (OwnerKind(o->getUserIndex())) {
        case OwnerKind::Collider: return static_cast<Collider*>(o->getUserPointer())->gameObject().layer();
        case OwnerKind::Body: return static_cast<Rigidbody*>(o->getUserPointer())->gameObject().layer();
        default: return 0;
    }
}

// Bit b of ignore[a] set means the two layers pass through each other. The masks keep index and
// shift within 0 to 31, so layer 33 is looked up as layer 1.
bool PhysicsWorld::Impl::LayersCollide(int a, int b) const {
    return !((ignore[a & 31] >> unsigned(b & 31)) & 1u);
}

Rigidbody* PhysicsWorld::Impl::FindBody(Collider* c) const {
    // A character moves by its own means, so it is not merged into a body above it.
    if (c->isCharacter()) return nullptr;
    // Starts at the collider's own object and climbs to the root, so the nearest Rigidbody wins.
    // Bodies that are destroyed or not registered with this world are passed over, which lets a
    // collider fall through to a body higher up.
    for (GameObject* g = &c->gameObject(); g; g = g->transform().parentObject())
        for (auto& comp : g->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->IsDestroyed() && rb->runtime().world == owner)
                return rb;
    return nullptr;
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(Collider* c) {
    auto& rt = c->runtime();
    const WorldShape& s = rt.shape;
    std::unique_ptr<btCollisionShape> shape;
    switch (s.kind) {
        case ShapeDesc::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.half));
            // Bullet's usual margin of 0.04 would be too thick for a thin box, so it is capped at
            // half the smallest half extent. A plate with half extents (0.5, 0.02, 0.5) gets 0.5 *
            // 0.02 = 0.01.
            box->setMargin(std::min(0.04f, 0.5f * std::min({s.half.x, s.half.y, s.half.z})));
            shape = std::move(box);
            break;
        }
        case ShapeDesc::Kind::Sphere: shape = std::make_unique<btSphereShape>(s.radius); break;
        case ShapeDesc::Kind::Capsule:
            // With almost no distance between the cap centres the capsule is a sphere. Otherwise
            // Bullet wants the full distance between the centres, hence twice halfSegment.
            if (s.halfSegment < 1e-5f) shape = std::make_unique<btSphereShape>(s.radius);
            else if (s.axis == 0) shape = std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfSegment);
            else if (s.axis == 2) shape = std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfSegment);
            else shape = std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfSegment);
            break;
        case ShapeDesc::Kind::Mesh: {
            // Bullet's mesh array only points at the indices and vertices, so both must stay in
            // the runtime, unchanged in place, while the shape exists. The triangles are copied
            // from the description for that reason, and the world shape is pointed at the copy.
            rt.meshTriangles = *rt.desc.triangles;
            rt.shape.meshTriangles = &rt.meshTriangles;
            rt.meshData = std::make_unique<btTriangleIndexVertexArray>(
                int(rt.meshTriangles.size() / 3), rt.meshTriangles.data(), int(3 * sizeof(int)), int(rt.scaledMesh.size()),
                reinterpret_cast<btScalar*>(rt.scaledMesh.data()), int(sizeof(Vec3)));
            shape = std::make_unique<btBvhTriangleMeshShape>(rt.meshData.get(), true);
            break;
        }
    }
    // The way back from a shape to its collider: ColliderOf uses it for compound children and
    // OverlapCallback for contact tests.
    shape->setUserPointer(c);
    return shape;
}

// Refreshes only position and rotation; a change of scale goes through a rebuild. The centre
// offset is scaled and then rotated: centre (1,0,0) at scale 2 without rotation lies 2 units from
// the transform. Characters ignore both scale and rotation, so they stay upright.
void PhysicsWorld::Impl::UpdatePoseCache(Collider* c) {
    auto& rt = c->runtime();
    const Transform& t = c->transform();
    Vec3 signedScale = c->isCharacter() ? Vec3(1) : t.lossyScale();
    rt.shape.rotation = c->isCharacter() ? Quat(1, 0, 0, 0) : t.rotation();
    rt.shape.position = t.position() + rt.shape.rotation * (rt.desc.center * signedScale);
}

// Pose of the collider in the body's frame, inverse(body) * collider. It reads the cached world
// pose, so that cache must be up to date before the call.
btTransform PhysicsWorld::Impl::ChildLocal(Collider* c, Rigidbody* b) const {
    const Transform& bt = b->transform();
    btTransform body = ToBt(bt.position(), bt.rotation());
    return body.inverse() * ToBt(c->runtime().shape.position, c->runtime().shape.rotation);
}

// Takes the collider out of Bullet but leaves rt.body and the shape alone. It has to run before
// the shape or the body's compound is freed, since it looks the child up by its shape pointer. On
// a collider that is not placed it changes nothing.
void PhysicsWorld::Impl::Detach(Collider* c) {
    auto& rt = c->runtime();
    if (rt.inCompound && rt.body) {
        auto& br = rt.body->runtime();
        br.parts.erase(std::remove(br.parts.begin(), br.parts.end(), c), br.parts.end());
        if (br.compound && rt.btShape) br.compound->removeChildShape(rt.btShape.get());
        br.shapeDirty = true;
    }
    rt.inCompound = false;
    if (rt.object) {
        world.removeCollisionObject(rt.object.get());
        rt.object.reset();
    }
}

void PhysicsWorld::Impl::Attach(Collider* c, Rigidbody* body) {
    auto& rt = c->runtime();
    // Recorded even when there is no usable shape or the collider is a trigger, because events and
    // ray hits report this body.
    rt.body = body;
    if (!rt.valid || !rt.btShape) return;
    // Solid colliders of a body become children of its compound and have no object of their own.
    // Marking the shape dirty makes UpdateBody refresh bounds and mass later in the same sync.
    if (body && !c->isTrigger) {
        auto& br = body->runtime();
        rt.childLocal = ChildLocal(c, body);
        br.compound->addChildShape(rt.childLocal, rt.btShape.get());
        br.parts.push_back(c);
        br.shapeDirty = true;
        rt.inCompound = true;
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(rt.btShape.get());
    obj->setUserPointer(c);
    obj->setUserIndex(int(OwnerKind::Collider));
    // Colliders outside a compound are static for Bullet, triggers on moving bodies included;
    // UpdateCollider moves their objects by hand.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isCharacter()) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Static objects sleep, so Bullet does not refresh their boxes every step; we do when they move.
    obj->setActivationState(c->isCharacter() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    obj->setWorldTransform(ToBt(rt.shape.position, rt.shape.rotation));
    world.addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rt.object = std::move(obj);
    ++insertedSinceOptimize;
}

// Brings one collider up to date by the cheapest way that suffices: rebuild the shape, place it
// elsewhere, or just move it. `checkFields` compares the description even if the transform stood
// still; `checkAttach` looks for a new parent body. A moved transform triggers both checks.
void PhysicsWorld::Impl::UpdateCollider(Collider* c, bool checkFields, bool checkAttach) {
    auto& rt = c->runtime();
    uint64_t ver = c->transform().version();
    bool moved = ver != rt.version;
    bool rebuild = !rt.built;
    ShapeDesc d = rt.desc;
    Vec3 scale = rt.scale;
    if (rebuild || checkFields || moved) {
        d = c->Describe();
        scale = c->isCharacter() ? Vec3(1) : c->transform().lossyScale();
        // The description is compared by value because field writes leave no other trace.
        // Switching isTrigger also rebuilds, since it decides between an own object and a compound
        // child.
        if (!(d == rt.desc) || scale != rt.scale || c->isTrigger != rt.trigger) rebuild = true;
    }
    if (rebuild) {
        // Detach comes first: it needs the old shape to find the compound child, and Bullet must
        // let go of the shape before it is freed. The mesh data goes after the shape that reads
        // it.
        Detach(c);
        rt.btShape.reset();
        rt.meshData.reset();
        rt.desc = d;
        rt.scale = scale;
        rt.trigger = c->isTrigger;
        rt.built = true;
        rt.version = ver;
        std::string problem;
        rt.valid = ComputeWorldShape(*c, d, rt.shape, &problem, &rt.scaledMesh);
        if (!rt.valid) {
            // Logged once per problem streak; a later valid build clears the flag. The collider
            // counts as built, so it is tried again only when its description, scale or trigger
            // setting changes.
            if (!rt.reported)
                Log::Error("{} on {}: {}; it takes no part in physics", c->GetClass().name, c->gameObject().name(), problem);
            rt.reported = true;
            rt.body = FindBody(c);
            return;
        }
        rt.reported = false;
        rt.btShape = MakeShape(c);
        Attach(c, FindBody(c));
        rt.layer = c->gameObject().layer();
        Touch(c);
        return;
    }
    if (checkAttach || moved) {
        Rigidbody* want = FindBody(c);
        // Moves the collider when its body changed, when it should switch between own object and
        // compound child, or when it has a shape but no place. The pose is refreshed before
        // Attach, which derives the child transform from it.
        bool wantCompound = want && !c->isTrigger;
        bool placed = rt.object || rt.inCompound;
        if (want != rt.body || (rt.valid && (wantCompound != rt.inCompound || !placed))) {
            Detach(c);
            UpdatePoseCache(c);
            rt.version = ver;
            Attach(c, want);
            Touch(c);
            return;
        }
    }
    // A layer change needs no new shape, but trigger pairs depend on it, so the collider is marked
    // for another look.
    if (checkFields && c->gameObject().layer() != rt.layer) {
        rt.layer = c->gameObject().layer();
        Touch(c);
    }
    if (!moved) return;
    rt.version = ver;
    // Set only for a real move of a collider that stays in place. DetectTriggers reads it to let a
    // static collider start a pair after it was moved.
    rt.movedStep = stepCount;
    if (!rt.valid) return;
    Touch(c);
    UpdatePoseCache(c);
    // The object counts as asleep and the world does not refresh such boxes itself, so without
    // this update the broadphase would search at the old place.
    if (rt.object) {
        rt.object->setWorldTransform(ToBt(rt.shape.position, rt.shape.rotation));
        world.updateSingleAabb(rt.object.get());
    } else if (rt.inCompound && rt.body) {
        btTransform local = ChildLocal(c, rt.body);
        const btTransform& old = rt.childLocal;
        // When a body moves, its children keep their local pose up to rounding. The tolerance,
        // 1e-5 units in position, stops that noise from forcing a mass update and waking the body.
        // The absolute dot product treats q and -q as equal, since they are the same rotation.
        if ((local.getOrigin() - old.getOrigin()).length2() > 1e-10f ||
            std::abs(std::abs(local.getRotation().dot(old.getRotation())) - 1) > 1e-7f) {
            auto& br = rt.body->runtime();
            // The child is found by shape pointer because removing another child can change the
            // indices.
            for (int i = 0; i < br.compound->getNumChildShapes(); ++i)
                if (br.compound->getChildShape(i) == rt.btShape.get()) br.compound->updateChildTransform(i, local, true);
            rt.childLocal = local;
            br.massDirty = true;
        }
    }
}

// Applies the fields of the Rigidbody that differ from what Bullet was last given. Shape, mass and
// kinematic changes take the body out of the world and put it back at the end, and a re-add
// applies gravity and constraints again. Colliders must be updated first, as they set shapeDirty.
void PhysicsWorld::Impl::UpdateBody(Rigidbody* b) {
    auto& br = b->runtime();
    btRigidBody* body = br.body.get();
    bool readd = br.shapeDirty || !br.inWorld;
    float mass = b->mass;
    // Falls back to the last mass that was usable, initially 1, and logs once until the mass is
    // valid again.
    if (!std::isfinite(mass) || mass <= 0) {
        if (!br.reportedMass) Log::Error("Rigidbody on {}: mass {} is not positive; using {}", b->gameObject().name(), mass, br.goodMass);
        br.reportedMass = true;
        mass = br.goodMass;
    } else {
        br.reportedMass = false;
        br.goodMass = mass;
    }
    if (b->isKinematic != br.kinematic || mass != br.appliedMass) {
        readd = true;
        br.massDirty = true;
    }
    if (readd && br.inWorld) {
        world.removeRigidBody(body);
        br.inWorld = false;
    }
    if (br.shapeDirty) {
        // A compound without children is replaced by the shared empty shape, which the pair filter
        // recognizes and refuses.
        body->setCollisionShape(br.parts.empty() ? static_cast<btCollisionShape*>(&emptyShape) : br.compound.get());
        br.compound->recalculateLocalAabb();
        br.shapeDirty = false;
        br.massDirty = true;
    }
    if (br.massDirty) {
        br.kinematic = b->isKinematic;
        br.appliedMass = mass;
        // Both flags are cleared first, so a body can switch from kinematic back to dynamic.
        int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (br.kinematic) {
            body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Zero mass gives Bullet infinite mass, so contacts cannot push the body. Deactivation
            // is switched off so that its movement is followed in each step.
            body->setMassProps(0, btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body->setCollisionFlags(flags);
            // Used when there are no parts to compute from: 0.4 * mass is the inertia of a solid
            // sphere of radius 1, so mass 2 gives 0.8 per axis. Zero inertia would stop the body
            // from turning.
            btVector3 inertia(mass * 0.4f, mass * 0.4f, mass * 0.4f);
            if (!br.parts.empty()) br.compound->calculateLocalInertia(mass, inertia);
            body->setMassProps(mass, inertia);
            body->forceActivationState(ACTIVE_TAG);
            body->activate(true);
        }
        body->updateInertiaTensor();
        br.massDirty = false;
    }
    if (b->useGravity != br.appliedGravity || readd) {
        br.appliedGravity = b->useGravity;
        int flags = body->getFlags();
        // The flag keeps a later world.setGravity from reaching a body that opted out; the body's
        // own gravity is set beside it.
        body->setFlags(b->useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(b->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        body->activate(true);
    }
    if (b->constraints != br.appliedConstraints || readd) {
        br.appliedConstraints = b->constraints;
        // A factor of 0 removes motion on that world axis and 1 leaves it free. FreezePositionY
        // alone gives the linear factor (1, 0, 1).
        auto f = [&](RigidbodyConstraints c) { return HasConstraint(b->constraints, c) ? 0.0f : 1.0f; };
        body->setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                                        f(RigidbodyConstraints::FreezePositionZ)));
        body->setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX), f(RigidbodyConstraints::FreezeRotationY),
                                         f(RigidbodyConstraints::FreezeRotationZ)));
    }
    if (b->drag != br.appliedDrag || b->angularDrag != br.appliedAngularDrag) {
        br.appliedDrag = b->drag;
        br.appliedAngularDrag = b->angularDrag;
        // Bullet multiplies velocity by (1 - damping)^dt, so this conversion makes it decay as
        // exp(-drag * dt) for any step length. Drag 1 becomes about 0.632, which leaves about 37%
        // of the speed after one second. Negative, zero and non-finite values mean no damping.
        auto toBullet = [](float d) { return std::isfinite(d) && d > 0 ? 1.0f - std::exp(-d) : 0.0f; };
        body->setDamping(toBullet(b->drag), toBullet(b->angularDrag));
    }
    uint64_t ver = b->transform().version();
    // A different version means someone other than WriteBack moved the transform, so the body is
    // placed there. WriteBack records the version after its own writes, which keeps them from
    // returning here as moves.
    if (ver != br.version) {
        const Transform& t = b->transform();
        btTransform pose = ToBt(t.position(), t.rotation());
        body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between this pose and the new
        // one. Overwriting it would make the body look motionless to whatever it hits.
        if (!br.kinematic) body->setInterpolationWorldTransform(pose);
        body->activate(true);
        br.version = ver;
        if (br.inWorld) world.updateSingleAabb(body);
    }
    // The field mirrors the simulated velocity after each step, so a difference means it was
    // assigned since. Non-finite values are not passed on to the body.
    if (b->velocityField_ != br.lastVelocityField) {
        if (math::Finite(b->velocityField_)) b->SetVelocity(b->velocityField_);
        br.lastVelocityField = b->velocityField_;
    }
    if (b->angularVelocityField_ != br.lastAngularField) {
        if (math::Finite(b->angularVelocityField_)) b->SetAngularVelocity(b->angularVelocityField_);
        br.lastAngularField = b->angularVelocityField_;
    }
    if (!br.inWorld) {
        // Done last, so the pair filter and the new box already see the final shape, flags and
        // pose.
        world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // Bullet resets the gravity of bodies it adds; ours may be off.
        body->setGravity(b->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        br.inWorld = true;
    }
}

void PhysicsWorld::Impl::Sync() {
    uint64_t change = Transform::changeCount();
    // This world's own engine's frame: `Time` shows whichever engine ran last, and a query from
    // another engine's frame must not look like a new frame here (a full check of every collider).
    const long frame = engine.frameCount();
    bool newFrame = frame != syncedFrame;
    // Makes repeated queries cheap: with no registration, no transform change and no new frame
    // there is nothing to do. Field changes alone do not get past this line, so one made after a
    // sync is picked up in the next frame or with the next other change.
    if (!dirty && change == syncedChange && !newFrame) return;
    bool structural = dirty;
    // Cleared before the work, so a registration change during the pass is kept for the next sync.
    dirty = false;
    // Colliders come before bodies because attaching or moving them marks a body's shape or mass
    // dirty, and UpdateBody settles that in the same pass.
    for (size_t i = 0; i < colliders.size(); ++i) UpdateCollider(colliders[i], newFrame || structural, structural);
    for (Rigidbody* b : bodies) UpdateBody(b);
    // Boxes inserted one by one make a loose tree; rebuild it after a scene's worth of them.
    if (insertedSinceOptimize > 256) {
        broadphase.optimize();
        insertedSinceOptimize = 0;
    }
    // Read again after the pass, so transform changes made during it do not trigger another one.
    syncedChange = Transform::changeCount();
    syncedFrame = frame;
}

// ---- stepping --------------------------------------------------------------------------------

void PhysicsWorld::Impl::WriteBack() {
    for (Rigidbody* b : bodies) {
        auto& br = b->runtime();
        btRigidBody* body = br.body.get();
        // Kinematic bodies are driven by their transforms, so nothing is copied back from them.
        if (!br.inWorld || br.kinematic) continue;
        const btTransform& t = body->getWorldTransform();
        Vec3 p = FromBt(t.getOrigin());
        Quat q = FromBt(t.getRotation());
        Vec3 v = FromBt(body->getLinearVelocity()), w = FromBt(body->getAngularVelocity());
        // One non-finite value would spread through transforms and contacts. The body returns to
        // its transform, which still holds the last good pose, and loses its speed; the log is
        // written once per body.
        if (!math::Finite(p) || !math::Finite(q) || !math::Finite(v) || !math::Finite(w)) {
            if (!br.reportedPose) Log::Error("Rigidbody on {}: the simulation diverged; the body is reset", b->gameObject().name());
            br.reportedPose = true;
            const Transform& tr = b->transform();
            body->setWorldTransform(ToBt(tr.position(), tr.rotation()));
            body->setInterpolationWorldTransform(body->getWorldTransform());
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        // Sleeping bodies are skipped so that their transforms keep their version and cost no
        // further updates. If the version has changed since the sync, the simulated pose is
        // written again.
        if (body->isActive() || br.version != b->transform().version()) {
            b->transform().SetPositionAndRotation(p, q);
            br.version = b->transform().version();
        }
        // Field and remembered value are set together; otherwise UpdateBody would take the
        // simulated velocity for an assignment.
        b->velocityField_ = br.lastVelocityField = v;
        b->angularVelocityField_ = br.lastAngularField = w;
    }
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    switch (OwnerKind(o->getUserIndex())) {
        case OwnerKind::Collider: return static_cast<Collider*>(o->getUserPointer());
        case OwnerKind::Body: {
            auto* b = static_cast<Rigidbody*>(o->getUserPointer());
            auto& br = b->runtime();
            // For a compound, Bullet reports the child index of a contact, and that child's user
            // pointer is the collider. An index outside the range falls back to the first part, or
            // null when the body has none.
            if (childIndex >= 0 && childIndex < br.compound->getNumChildShapes())
                return static_cast<Collider*>(br.compound->getChildShape(childIndex)->getUserPointer());
            return br.parts.empty() ? nullptr : br.parts.front();
        }
        default: return nullptr;
    }
}

// Velocity of the body at a world point: v + w x r, with r from the centre of mass. Spinning at
// (0,2,0), a point at r = (1,0,0) moves at (0,0,-2). Objects that are not bodies count as still.
Vec3 PhysicsWorld::Impl::PointVelocity(const btCollisionObject* o, Vec3 point) const {
    if (OwnerKind(o->getUserIndex()) != OwnerKind::Body) return Vec3(0);
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    auto& br = b->runtime();
    const btRigidBody* body = br.body.get();
    // Dynamic bodies use the velocity saved before the step, since the solver has already changed
    // the current one. Bullet computes a kinematic body's velocity during the step, so there the
    // current value is the right one.
    Vec3 v = br.kinematic ? FromBt(body->getLinearVelocity()) : br.preVelocity;
    Vec3 w = br.kinematic ? FromBt(body->getAngularVelocity()) : br.preAngular;
    return v + glm::cross(w, point - FromBt(body->getCenterOfMassPosition()));
}

// Reports pairs of colliders that began to touch in this step. Touching pairs go into a new set
// that replaces the old one, so a lasting contact is reported once and a pair that separated can
// report again.
void PhysicsWorld::Impl::DetectCollisions(std::vector<Event>& events) {
    std::set<std::pair<ObjectId, ObjectId>> now;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Picks the deepest contact among those within the slop. Distances 0.02, 0.005 and -0.01
        // select the last; a manifold with only 0.02 is skipped as not touching.
        int best = -1;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() <= kContactSlop &&
                (best < 0 || m->getContactPoint(k).getDistance() < m->getContactPoint(best).getDistance()))
                best = k;
        if (best < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        Collider* c0 = ColliderOf(o0, pt.m_index0);
        Collider* c1 = ColliderOf(o1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        std::pair<ObjectId, ObjectId> key;
        OrderedKey(c0->id(), c1->id(), key);
        // Two bodies can have several manifolds for the same colliders, so the first one in this
        // step wins. The insert happens even for known pairs, because the new set must hold
        // everything that still touches.
        if (!now.insert(key).second || contactPairs.count(key)) continue;
        Vec3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
        Vec3 normalOn0 = FromBt(pt.m_normalWorldOnB);   // from body 1 toward body 0
        Vec3 v0 = PointVelocity(o0, point), v1 = PointVelocity(o1, point);
        // Each side gets its own event with itself first, so velocity and normal are mirrored:
        // both are given from the receiver's view.
        Event e0{Event::Kind::Collision, c0, c1};
        e0.relativeVelocity = v1 - v0;
        e0.contact = {point, normalOn0, pt.getDistance()};
        Event e1{Event::Kind::Collision, c1, c0};
        e1.relativeVelocity = v0 - v1;
        e1.contact = {point, -normalOn0, pt.getDistance()};
        events.push_back(e0);
        events.push_back(e1);
    }
    contactPairs = std::move(now);
}

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Narrow phase of a trigger pair: Bullet's contact test, with the shapes traced back to colliders.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const Collider* want = nullptr;   // the collider on the other side; null: any
    bool hit = false;
    // Climbs from the innermost shape until one has a user pointer. Triangles of a mesh have none,
    // so the climb ends at the mesh shape, which MakeShape tagged.
    static const Collider* Owner(const btCollisionObjectWrapper* w) {
        for (; w; w = w->m_parent)
            if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<const Collider*>(p);
        return nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                             int, int) override {
        // Bullet also reports points that are close but still apart; only touching or penetrating
        // ones count as overlap.
        if (cp.getDistance() > 0) return 0;
        if (!want || Owner(w0) == want || Owner(w1) == want) hit = true;
        return 0;
    }
};

bool PhysicsWorld::Impl::Overlapping(Collider* trigger, Collider* other) {
    ++triggerTests;
    auto& ot = other->runtime();
    const btCollisionObject* b = ot.object.get();
    // A compound child has no object, so the test runs against the whole body. `want` then accepts
    // only contacts that belong to this child, not to its neighbours in the compound.
    if (!b && ot.inCompound && ot.body) b = ot.body->runtime().body.get();
    if (!b) return false;
    OverlapCallback cb;
    cb.want = ot.inCompound ? other : nullptr;
    world.contactPairTest(trigger->runtime().object.get(), const_cast<btCollisionObject*>(b), cb);
    return cb.hit;
}

bool PhysicsWorld::Impl::PairAllowed(Collider* c, Collider* oc) const {
    auto &rt = c->runtime(), &ort = oc->runtime();
    // Pairs on one object, pairs within one body and pairs without a trigger are left out. The
    // check also runs on existing pairs, so a layer rule or trigger change ends them.
    if (c == oc || !rt.valid || !ort.valid || &oc->gameObject() == &c->gameObject()) return false;
    if (!rt.trigger && !ort.trigger) return false;
    if (rt.body && rt.body == ort.body) return false;
    return LayersCollide(c->gameObject().layer(), oc->gameObject().layer());
}

// Work in proportion to what moved: a pair whose two sides stayed where they were keeps its
// state without a test, and new pairs are looked for only around colliders that were touched.
void PhysicsWorld::Impl::DetectTriggers(std::vector<Event>& events) {
    // Built in two passes: old pairs that still hold are carried over first, then new ones are
    // added around touched colliders. Comparing it with triggerPairs at the end yields the events.
    std::map<std::pair<ObjectId, ObjectId>, Pair> now;
    triggerTests = 0;
    auto touchedNow = [&](const Collider* c) { return retestAll || c->runtime().touchedStep == stepCount; };
    for (auto& [key, p] : triggerPairs) {
        Collider *a = p.a.get(), *b = p.b.get();
        // Pairs dropped here are missing from `now`, so the comparison below turns them into
        // exits.
        if (!a || !b || !PairAllowed(a, b)) continue;
        if (touchedNow(a) || touchedNow(b)) {
            bool aTrigger = a->runtime().trigger;
            if (!Overlapping(aTrigger ? a : b, aTrigger ? b : a)) continue;
        }
        now[key] = p;
    }
    // The list is copied and emptied before use, so later touches are gathered for the next step.
    std::vector<Collider*> probe = retestAll ? colliders : touched;
    touched.clear();
    retestAll = false;
    std::vector<Collider*> candidates;
    for (Collider* c : probe) {
        auto& rt = c->runtime();
        if (!rt.valid || !rt.btShape || (!rt.object && !rt.inCompound)) continue;
        btVector3 lo, hi;
        // A compound child has no object to ask, so its box is computed from the shape at the
        // cached world pose.
        if (rt.object) rt.object->getCollisionShape()->getAabb(rt.object->getWorldTransform(), lo, hi);
        else rt.btShape->getAabb(ToBt(rt.shape.position, rt.shape.rotation), lo, hi);
        AabbCollector found;
        broadphase.aabbTest(lo, hi, found);
        for (btCollisionObject* o : found.found) {
            if (o == rt.object.get()) continue;
            candidates.clear();
            if (OwnerKind(o->getUserIndex()) == OwnerKind::Collider) candidates.push_back(static_cast<Collider*>(o->getUserPointer()));
            else if (OwnerKind(o->getUserIndex()) == OwnerKind::Body)
                candidates = static_cast<Rigidbody*>(o->getUserPointer())->runtime().parts;
            for (Collider* oc : candidates) {
                if (!PairAllowed(c, oc)) continue;
                auto& ort = oc->runtime();
                std::pair<ObjectId, ObjectId> key;
                bool cFirst = OrderedKey(c->id(), oc->id(), key);
                // A pair in triggerPairs was already judged in the first pass. Testing it again
                // could revive one that just ended and lose its exit.
                if (now.count(key) || triggerPairs.count(key)) continue;   // decided above
                // The static world never reports to itself: a pair starts only when one side can
                // move on its own or has just been moved; once inside it lasts until it separates.
                bool moving = rt.body || ort.body || c->isCharacter() || oc->isCharacter() || (rt.trigger && ort.trigger) ||
                              rt.movedStep == stepCount || ort.movedStep == stepCount;
                if (!moving) continue;
                if (!(rt.trigger ? Overlapping(c, oc) : Overlapping(oc, c))) continue;
                // Stored in key order, so the same two colliders have the same first side
                // whichever one was probed.
                now[key] = cFirst ? Pair{c, oc} : Pair{oc, c};
            }
        }
    }
    // Exits are queued before enters and stays. Every change is queued twice, once for each side
    // as receiver.
    for (auto& [key, p] : triggerPairs)
        if (!now.count(key)) {
            events.push_back({Event::Kind::Exit, p.a, p.b});
            events.push_back({Event::Kind::Exit, p.b, p.a});
        }
    for (auto& [key, p] : now) {
        Event::Kind k = triggerPairs.count(key) ? Event::Kind::Stay : Event::Kind::Enter;
        events.push_back({k, p.a, p.b});
        events.push_back({k, p.b, p.a});
    }
    triggerPairs = std::move(now);
}

// Calls the behaviours on the collider's object and, if it is another one, on its body's object.
// Callbacks may destroy or disable anything, so references are resolved again per event and
// receivers are checked before each call.
void PhysicsWorld::Impl::Deliver(std::vector<Event>& events) {
    for (Event& e : events) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        if (!self || !other) continue;
        GameObject* targets[2] = {&self->gameObject(), nullptr};
        Rigidbody* body = self->runtime().world ? self->runtime().body : nullptr;
        if (body && &body->gameObject() != targets[0]) targets[1] = &body->gameObject();
        Collision col;
        if (e.kind == Event::Kind::Collision) {
            col.collider = other;
            col.rigidbody = other->runtime().world ? other->runtime().body : nullptr;
            col.gameObject = &other->gameObject();
            // With a body, the hit reports the body's transform, while gameObject stays the one
            // that carries the collider.
            col.transform = col.rigidbody ? &col.rigidbody->transform() : &other->transform();
            col.relativeVelocity = e.relativeVelocity;
            col.contacts.push_back(e.contact);
        }
        for (GameObject* g : targets) {
            if (!g || g->IsDestroyed() || !g->activeInHierarchy()) continue;
            // Collected before any call, because a callback may add or remove components and upset
            // a loop over the live list.
            std::vector<Ref<Behaviour>> receivers;
            for (auto& comp : g->components())
                if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && !b->IsDestroyed()) receivers.push_back(b);
            for (auto& r : receivers) {
                Behaviour* b = r.get();
                if (!b || b->IsDestroyed() || !e.other.get()) continue;
                switch (e.kind) {
                    case Event::Kind::Enter: b->OnTriggerEnter(other); break;
                    case Event::Kind::Stay: b->OnTriggerStay(other); break;
                    case Event::Kind::Exit: b->OnTriggerExit(other); break;
                    case Event::Kind::Collision: b->OnCollisionEnter(col); break;
                }
            }
        }
    }
}

// Runs one fixed step. The second Sync carries the poses from WriteBack into the cached collider
// shapes, so trigger tests see where things are after the step.
void PhysicsWorld::Impl::Step(float dt) {
    Sync();
    for (Rigidbody* b : bodies) {
        auto& br = b->runtime();
        // Saved after the sync, so assigned velocities are included, and before the solver changes
        // them; impact speeds are computed from these.
        br.preVelocity = FromBt(br.body->getLinearVelocity());
        br.preAngular = FromBt(br.body->getAngularVelocity());
    }
    // With zero substeps Bullet advances once by exactly dt instead of gathering time for its own
    // fixed steps.
    if (dt > 0) world.stepSimulation(dt, 0, dt);
    WriteBack();
    Sync();
    // Exits left by colliders disabled since the last step go out ahead of this step's events.
    std::vector<Event> events = std::move(pendingExits);
    pendingExits.clear();
    DetectCollisions(events);
    DetectTriggers(events);
    // Advanced before the callbacks, so whatever they move is stamped with the next step's number
    // and is tested then.
    ++stepCount;
    Deliver(events);
}

// ---- queries ---------------------------------------------------------------------------------

namespace {

// Slab test: the ray is inside the box between the latest entry and the earliest exit over the
// three axes. For x from 2 to 4, origin 0 and direction +x, entry is 2 and exit 4. Entry is
// clamped to 0, so an origin inside gives 0 and a box behind the ray fails.
inline bool RayAabb(Vec3 o, Vec3 invD, const btVector3& lo, const btVector3& hi, float& tEnter) {
    float tx1 = (lo.x() - o.x) * invD.x, tx2 = (hi.x() - o.x) * invD.x;
    float ty1 = (lo.y() - o.y) * invD.y, ty2 = (hi.y() - o.y) * invD.y;
    float tz1 = (lo.z() - o.z) * invD.z, tz2 = (hi.z() - o.z) * invD.z;
    float tmin = std::max({std::min(tx1, tx2), std::min(ty1, ty2), std::min(tz1, tz2), 0.0f});
    float tmax = std::min({std::max(tx1, tx2), std::max(ty1, ty2), std::max(tz1, tz2)});
    tEnter = tmin;
    return tmin <= tmax;
}

struct MeshRayCallback : btTriangleRaycastCallback {
    Vec3 normal{0};
    MeshRayCallback(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        // Triangles arrive in no particular order, so the normal is replaced only by a nearer hit.
        if (fraction < m_hitFraction) normal = FromBt(n);
        return fraction;
    }
};

}  // namespace

bool PhysicsWorld::Impl::RayCollider(Collider* c, Vec3 o, Vec3 d, float maxT, int mask, QueryTriggers q, float& t, Vec3& n) const {
    auto& rt = c->runtime();
    if (!rt.valid || (rt.trigger && q == QueryTriggers::Ignore)) return false;
    if (!layers::InMask(mask, c->gameObject().layer())) return false;
    if (rt.shape.kind == ShapeDesc::Kind::Mesh && rt.btShape) {
        // Bullet's mesh shape lies around its own origin, so the ray is carried into that frame.
        // Rotation and shift keep lengths, hence a fraction of 0.25 on a 40 unit ray means
        // distance 10.
        Quat inv = glm::inverse(rt.shape.rotation);
        Vec3 from = inv * (o - rt.shape.position), to = inv * (o + d * maxT - rt.shape.position);
        MeshRayCallback cb(ToBt(from), ToBt(to));
        static_cast<btBvhTriangleMeshShape*>(rt.btShape.get())->performRaycast(&cb, ToBt(from), ToBt(to));
        // The fraction starts at 1 and drops on a hit, so 1 means that nothing was struck.
        if (cb.m_hitFraction >= 1) return false;
        t = cb.m_hitFraction * maxT;
        n = math::Normalized(rt.shape.rotation * cb.normal);
        // A triangle can be hit from behind; the normal is turned to face against the ray.
        if (glm::dot(n, d) > 0) n = -n;
        return true;
    }
    return ShapeRaycast(rt.shape, o, d, maxT, t, n);
}

struct PhysicsWorld::Impl::RayCallback : btBroadphaseRayCallback {
    const Impl* impl;
    Vec3 o, d, invD;
    float maxT;
    int mask;
    QueryTriggers q;
    bool all;
    RaycastHit best;
    bool hit = false;
    std::vector<RaycastHit> hits;

    RayCallback(const Impl* i, Vec3 o_, Vec3 d_, float maxT_, int mask_, QueryTriggers q_, bool all_)
        : impl(i), o(o_), d(d_), maxT(maxT_), mask(mask_), q(q_), all(all_) {
        for (int k = 0; k < 3; ++k) {
            // An axis without movement gets a huge inverse instead of a division by zero. The slab
            // test then rejects origins outside the box on that axis and accepts those inside.
            m_rayDirectionInverse[k] = d[k] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[k];
            invD[k] = m_rayDirectionInverse[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        m_lambda_max = maxT;
    }

    void Test(Collider* c, Rigidbody* body) {
        // For a nearest-hit query the range shrinks to the best distance so far, so a later hit
        // replaces it without another comparison. Collecting all hits keeps the full range.
        float limit = all ? maxT : (hit ? best.distance : maxT);
        float t;
        Vec3 n;
        if (!impl->RayCollider(c, o, d, limit, mask, q, t, n)) return;
        RaycastHit h;
        h.point = o + d * t;
        h.normal = n;
        h.distance = t;
        h.collider = c;
        h.rigidbody = body;
        h.gameObject = &c->gameObject();
        h.transform = body ? &body->transform() : &c->transform();
        if (all) hits.push_back(h);
        else {
            best = h;
            hit = true;
        }
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        switch (OwnerKind(obj->getUserIndex())) {
            case OwnerKind::Collider: {
                auto* c = static_cast<Collider*>(obj->getUserPointer());
                Test(c, c->runtime().body);
                break;
            }
            case OwnerKind::Body: {
                auto* b = static_cast<Rigidbody*>(obj->getUserPointer());
                // Tests the parts one by one, so the hit names the exact collider and its own
                // layer and trigger setting apply.
                for (Collider* c : b->runtime().parts) Test(c, b);
                break;
            }
            default: break;
        }
        return true;
    }
};

// Walks Bullet's box trees nearest box first, skipping every box beyond the best hit so far.
void PhysicsWorld::Impl::RayTraverse(RayCallback& cb) const {
    struct Entry {
        const btDbvtNode* node;
        float enter;
    };
    // Kept per thread so its memory is reused between rays; it is cleared before each tree.
    thread_local std::vector<Entry> stack;
    const Vec3 o = cb.o, inv = cb.invD;
    float limit = cb.maxT;
    // The broadphase keeps more than one tree. The limit carries over, so a hit in one prunes the
    // next.
    for (const btDbvt& tree : broadphase.m_sets) {
        float enter;
        if (!tree.m_root || !RayAabb(o, inv, tree.m_root->volume.Mins(), tree.m_root->volume.Maxs(), enter)) continue;
        stack.clear();
        stack.push_back({tree.m_root, enter});
        while (!stack.empty()) {
            Entry e = stack.back();
            stack.pop_back();
            // Checked again on removal, since a closer hit may have been found after this box was
            // pushed.
            if (e.enter > limit) continue;
            const btDbvtNode* n = e.node;
            if (n->isleaf()) {
                cb.process(static_cast<const btBroadphaseProxy*>(n->data));
                if (!cb.all && cb.hit) limit = cb.best.distance;
                continue;
            }
            const btDbvtNode* a = n->childs[0];
            const btDbvtNode* b = n->childs[1];
            float ea, eb;
            bool ha = RayAabb(o, inv, a->volume.Mins(), a->volume.Maxs(), ea) && ea <= limit;
            bool hb = RayAabb(o, inv, b->volume.Mins(), b->volume.Maxs(), eb) && eb <= limit;
            if (ha && hb) {
                if (ea > eb) {   // the nearer child is searched first
                    std::swap(a, b);
                    std::swap(ea, eb);
                }
                // The farther child is pushed first because the last one in comes out first. With
                // entries 7 and 3, the box at 3 is searched before the one at 7 and may rule it
                // out.
                stack.push_back({b, eb});
                stack.push_back({a, ea});
            } else if (ha) {
                stack.push_back({a, ea});
            } else if (hb) {
                stack.push_back({b, eb});
            }
        }
    }
}


// ---- the system ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) { impl_->owner = this; }

int PhysicsWorld::triggerTests() const { return impl_->triggerTests; }

PhysicsWorld::~PhysicsWorld() {
    if (gCurrent.world == this) gCurrent = {};
}

// Returns null without a current engine. The lookup is repeated when the engine changes or while
// no world was found, so a world added later is still picked up.
PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    if (gCurrent.engine != e || !gCurrent.world) gCurrent = {e, e->GetSystem<PhysicsWorld>()};
    return gCurrent.world;
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

// Applies the optional "physics" record of a scene. Absent fields leave the present settings
// alone, so ignored layer pairs from an earlier scene stay in force.
void PhysicsWorld::SceneLoaded(const Value& settings) {
    const Value* phys = FindField(settings, "physics");
    if (!phys) return;
    if (const Value* g = FindField(*phys, "gravity")) {
        if (g->kind == Value::Kind::Vec3) SetGravity(g->AsVec3());
        else Log::Error("physics.gravity must be a list of 3 numbers");
    }
    if (const Value* list = FindField(*phys, "ignoreLayerCollisions")) {
        bool ok = list->kind == Value::Kind::List;
        if (ok)
            for (const Value& pair : list->list) {
                // Two-number entries arrive as Vec2 values. An entry of another kind is skipped,
                // the remaining ones still apply, and a single error covers them all.
                if (pair.kind == Value::Kind::Vec2) IgnoreLayerCollision(int(pair.v.x), int(pair.v.y), true);
                else ok = false;
            }
        if (!ok) Log::Error("physics.ignoreLayerCollisions must be a list of layer pairs like [8, 9]");
    }
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vec3 g) {
    if (!math::Finite(g)) {
        Log::Error("Physics gravity ({}, {}, {}) is not finite; kept the old one", g.x, g.y, g.z);
        return;
    }
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Bullet hands new world gravity only to bodies that are awake, so each one is set here and
    // woken; a sleeping body would otherwise hang on to the old value.
    for (Rigidbody* b : impl_->bodies)
        if (b->useGravity) {
            b->runtime().body->setGravity(ToBt(g));
            b->runtime().body->activate(true);
        }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must be 0 to 31", a, b);
        return;
    }
    // Written in both directions, so the table stays symmetric: pair 8 and 9 sets bit 9 of
    // ignore[8] and bit 8 of ignore[9]. LayersCollide relies on this, as it reads one direction
    // only.
    auto set = [&](int x, int y) {
        if (ignore) impl_->ignore[x] |= 1u << unsigned(y);
        else impl_->ignore[x] &= ~(1u << unsigned(y));
    };
    set(a, b);
    set(b, a);
    // Trigger pairs of colliders that did not move may now begin or end, so the next step tests
    // all of them.
    impl_->retestAll = true;
    // Pairs already found keep their contact; drop them so the new rule holds from the next step.
    struct Drop : btOverlapCallback {
        Impl* impl;
        // Returning true tells Bullet to remove the pair from its cache, contacts included.
        bool processOverlap(btBroadphasePair& p) override {
            return !impl->SolidPairAllowed(static_cast<btCollisionObject*>(p.m_pProxy0->m_clientObject),
                                           static_cast<btCollisionObject*>(p.m_pProxy1->m_clientObject));
        }
    } drop;
    drop.impl = impl_.get();
    impl_->broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &impl_->dispatcher);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersCollide(a, b); }
bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

// Yields a unit direction and a usable range, so hit distances are world units whatever the length
// passed in: (0,0,5) becomes (0,0,1). Non-finite vectors and a NaN range are logged; a zero
// direction or a range of 0 or less is a silent miss. Infinite ranges are cut to 1e6.
static bool CheckRay(const char* what, Vec3 origin, Vec3 direction, float maxDistance, Vec3& d, float& maxT) {
    if (!math::Finite(origin) || !math::Finite(direction) || std::isnan(maxDistance)) {
        Log::Error("{}: the origin, direction or distance is not a number", what);
        return false;
    }
    float len = glm::length(direction);
    if (len < 1e-12f || !(maxDistance > 0)) return false;
    d = direction / len;
    maxT = std::min(maxDistance, 1e6f);
    return true;
}

// Arguments are checked before the sync, so a rejected ray costs no update. `hit` may be null and
// is written only when something was hit.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit, QueryTriggers q) {
    Vec3 d;
    float maxT;
    if (!CheckRay("Raycast", origin, direction, maxDistance, d, maxT)) return false;
    impl_->Sync();
    Impl::RayCallback cb(impl_.get(), origin, d, maxT, layerMask, q, false);
    impl_->RayTraverse(cb);
    if (cb.hit && hit) *hit = cb.best;
    return cb.hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers q) {
    Vec3 d;
    float maxT;
    if (!CheckRay("RaycastAll", origin, direction, maxDistance, d, maxT)) return {};
    impl_->Sync();
    Impl::RayCallback cb(impl_.get(), origin, d, maxT, layerMask, q, true);
    impl_->RayTraverse(cb);
    // Hits arrive in tree order. The stable sort keeps that order for equal distances.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    // The explicit move is needed because a member of a local object is not moved on return by
    // itself.
    return std::move(cb.hits);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers q) {
    if (!math::Finite(center) || !std::isfinite(radius)) {
        Log::Error("OverlapSphere: the centre or radius is not a number");
        return {};
    }
    // Radius 0 is allowed and finds colliders whose closest point is the centre itself.
    if (radius < 0) return {};
    impl_->Sync();
    AabbCollector found;
    // The box around the sphere only preselects; a collider in a corner of it is rejected below by
    // its closest point. Touching at exactly the radius counts.
    impl_->broadphase.aabbTest(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)), found);
    std::vector<Collider*> out;
    auto test = [&](Collider* c) {
        auto& rt = c->runtime();
        if (!rt.valid || (rt.trigger && q == QueryTriggers::Ignore) || !layers::InMask(layerMask, c->gameObject().layer())) return;
        Vec3 p = ShapeClosestPoint(rt.shape, center);
        if (glm::length(p - center) <= radius) out.push_back(c);
    };
    for (btCollisionObject* o : found.found) {
        if (OwnerKind(o->getUserIndex()) == OwnerKind::Collider) test(static_cast<Collider*>(o->getUserPointer()));
        else if (OwnerKind(o->getUserIndex()) == OwnerKind::Body)
            for (Collider* c : static_cast<Rigidbody*>(o->getUserPointer())->runtime().parts) test(c);
    }
    // Tree order depends on insertion and movement, so results are sorted by serial. This also
    // puts duplicates side by side, which std::unique requires.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->runtime().serial < b->runtime().serial; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Syncs before handing out the live list, not a copy. Its order is not creation order, because
// removal fills the gap with the last entry.
const std::vector<Collider*>& PhysicsWorld::colliders() const {
    impl_->Sync();
    return impl_->colliders;
}
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    auto& rt = c->runtime();
    // A second registration is ignored; a collider belongs to one world at a time.
    if (rt.world) return;
    rt.world = this;
    rt.built = false;
    rt.valid = false;
    // No real transform version is expected to match this value, so the next sync treats the pose
    // as new. Shape and placement wait for that sync as well.
    rt.version = ~uint64_t(0);
    rt.body = nullptr;
    rt.index = impl_->colliders.size();
    impl_->colliders.push_back(c);
    impl_->dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    auto& rt = c->runtime();
    if (rt.world != this) return;
    Impl& im = *impl_;
    im.Detach(c);
    rt.body = nullptr;
    rt.world = nullptr;
    rt.built = false;
    rt.valid = false;
    // The list holds raw pointers that the next step would follow.
    std::erase(im.touched, c);
    size_t i = rt.index;
    if (i < im.colliders.size() && im.colliders[i] == c) {
        // The last collider fills the gap and gets its index, which keeps removal free of
        // shifting. Removing index 1 of 4 moves number 3 to 1.
        im.colliders[i] = im.colliders.back();
        im.colliders[i]->runtime().index = i;
        im.colliders.pop_back();
    }
    // The pairs are taken out of the map before anything is delivered, so a callback that removes
    // another collider does not disturb this loop.
    std::vector<Impl::Event> exits;
    for (auto it = im.triggerPairs.begin(); it != im.triggerPairs.end();) {
        if (it->first.first == c->id() || it->first.second == c->id()) {
            exits.push_back({Impl::Event::Kind::Exit, it->second.a, it->second.b});
            exits.push_back({Impl::Event::Kind::Exit, it->second.b, it->second.a});
            it = im.triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    // Forgetting the contacts lets the collider report a new collision when it is enabled again.
    for (auto it = im.contactPairs.begin(); it != im.contactPairs.end();)
        it = (it->first == c->id() || it->second == c->id()) ? im.contactPairs.erase(it) : std::next(it);
    im.dirty = true;
    if (exits.empty()) return;
    // A destroyed collider is gone by the next step, so its exits are reported now.
    if (c->IsDestroyed()) im.Deliver(exits);
    else im.pendingExits.insert(im.pendingExits.end(), exits.begin(), exits.end());
}

// Covers a collider that was disabled first and destroyed before the next step: its waiting exits
// would find it gone. They leave the pending list before delivery, so they cannot go out twice.
void PhysicsWorld::ColliderDestroyed(Collider* c) {
    Impl& im = *impl_;
    std::vector<Impl::Event> now;
    for (auto it = im.pendingExits.begin(); it != im.pendingExits.end();) {
        if (it->self.id() == c->id() || it->other.id() == c->id()) {
            now.push_back(*it);
            it = im.pendingExits.erase(it);
        } else {
            ++it;
        }
    }
    if (!now.empty()) im.Deliver(now);
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    auto& br = b->runtime();
    if (br.world) return;
    br.world = this;
    br.compound = std::make_unique<btCompoundShape>(true, 0);
    const Transform& t = b->transform();
    btVector3 inertia(0.4f, 0.4f, 0.4f);
    // A provisional mass above zero, so Bullet sets the body up as dynamic; a mass of 0 becomes
    // 0.001. UpdateBody puts in the real mass, shape and inertia at the next sync.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(b->mass, 1e-3f), nullptr, &impl_->emptyShape, inertia);
    info.m_startWorldTransform = ToBt(t.position(), t.rotation());
    br.body = std::make_unique<btRigidBody>(info);
    br.body->setUserPointer(b);
    br.body->setUserIndex(int(OwnerKind::Body));
    br.inWorld = false;
    br.shapeDirty = true;
    br.massDirty = true;
    // No valid mass or drag equals -1, so the first update sees a difference and applies the real
    // values.
    br.appliedMass = -1;
    br.kinematic = b->isKinematic;
    br.appliedDrag = br.appliedAngularDrag = -1;
    br.version = ~uint64_t(0);
    br.lastVelocityField = Vec3(0);   // a velocity given in the scene file is applied at the first sync
    br.lastAngularField = Vec3(0);
    br.index = impl_->bodies.size();
    impl_->bodies.push_back(b);
    impl_->dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    auto& br = b->runtime();
    if (br.world != this) return;
    Impl& im = *impl_;
    for (Collider* c : im.colliders) {
        auto& rt = c->runtime();
        if (rt.body != b) continue;
        // Must come before the compound is freed, because Detach reaches it through rt.body.
        // Triggers that only refer to this body lose their own object here too and are placed
        // again.
        im.Detach(c);
        rt.body = nullptr;
        rt.version = ~uint64_t(0);   // re-placed as a static collider at the next sync
    }
    if (br.inWorld) im.world.removeRigidBody(br.body.get());
    br.inWorld = false;
    br.parts.clear();
    br.body.reset();
    br.compound.reset();
    // With no world set, FindBody skips this body at the next sync, so its colliders attach to a
    // body further up or stand alone.
    br.world = nullptr;
    size_t i = br.index;
    if (i < im.bodies.size() && im.bodies[i] == b) {
        im.bodies[i] = im.bodies.back();
        im.bodies[i]->runtime().index = i;
        im.bodies.pop_back();
    }
    im.dirty = true;
}

ENG_SYSTEM(PhysicsWorld)

}  // namespace eng
