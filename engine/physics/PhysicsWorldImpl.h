#pragma once
// The physics world's insides, shared by the world and the character controller.
#include <map>
#include <set>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

struct PairFilter;

struct PhysicsWorld::Impl {
    struct Pair {
        Ref<Collider> a, b;
    };
    struct Event {
        enum class Kind { Enter, Stay, Exit, Collision };
        Kind kind;
        Ref<Collider> self, other;
        Vec3 relativeVelocity{0};
        ContactPoint contact;
    };
    struct RayCallback;

    explicit Impl(Engine& e);
    ~Impl();

    Engine& engine;
    PhysicsWorld* owner = nullptr;
    std::unique_ptr<PairFilter> filter;
    btEmptyShape emptyShape;
    // Bullet makes room for 4,096 touching pairs and their algorithms up front (4 MB, every
    // page written); a level has tens. Past the pools Bullet takes each from the heap instead.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config{Pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    uint32_t ignore[32] = {};
    Vec3 gravity{0, -9.81f, 0};
    bool dirty = true;
    int insertedSinceOptimize = 0;
    uint64_t stepCount = 1;   // the step being prepared or run; colliders note when they moved
    uint64_t syncedChange = ~uint64_t(0);
    long syncedFrame = -1;
    std::map<std::pair<ObjectId, ObjectId>, Pair> triggerPairs;
    std::set<std::pair<ObjectId, ObjectId>> contactPairs;
    std::vector<Event> pendingExits;
    // Colliders touched (moved, built, attached, given another layer) before the coming step:
    // only around them can a trigger pair start or end. A change to the collision matrix
    // looks at every collider once.
    std::vector<Collider*> touched;
    bool retestAll = true;
    int triggerTests = 0;
    void Touch(Collider* c) {
        auto& rt = c->runtime();
        if (rt.touchedStep == stepCount) return;
        rt.touchedStep = stepCount;
        touched.push_back(c);
    }
    bool PairAllowed(Collider* c, Collider* oc) const;

    bool SolidPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    static int LayerOf(const btCollisionObject* o);
    bool LayersCollide(int a, int b) const;
    Rigidbody* FindBody(Collider* c) const;
    std::unique_ptr<btCollisionShape> MakeShape(Collider* c);
    void UpdatePoseCache(Collider* c);
    btTransform ChildLocal(Collider* c, Rigidbody* b) const;
    void Detach(Collider* c);
    void Attach(Collider* c, Rigidbody* body);
    void UpdateCollider(Collider* c, bool checkFields, bool checkAttach);
    void UpdateBody(Rigidbody* b);
    void Sync();
    void WriteBack();
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    Vec3 PointVelocity(const btCollisionObject* o, Vec3 point) const;
    void DetectCollisions(std::vector<Event>& events);
    bool Overlapping(Collider* trigger, Collider* other);
    void DetectTriggers(std::vector<Event>& events);
    void Deliver(std::vector<Event>& events);
    void Step(float dt);
    void RayTraverse(RayCallback& cb) const;
    bool RayCollider(Collider* c, Vec3 o, Vec3 d, float maxT, int mask, QueryTriggers q, float& t, Vec3& n) const;

    // Character controller support.
    struct Sweep {
        bool hit = false;
        float fraction = 1;
        Vec3 normal{0};
        Vec3 point{0};
    };
    Sweep SweepCharacter(CharacterController& cc, Vec3 from, Vec3 to);
    Vec3 Depenetrate(CharacterController& cc, Vec3 center);
    void PlaceCharacter(CharacterController& cc, Vec3 center);
    bool CharacterIgnores(const CharacterController& cc, const btCollisionObject* o) const;
};

}  // namespace eng
