// Rigid bodies: falling, impacts, explosions, kinematic bodies, constraints, the collision matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsProbe.h"

namespace eng::test {
namespace {

// Drops, pushes and blasts rigid bodies and checks where they end, how fast they move and what
// they report. MakeBall and MakeBox fill a fresh engine, frames of 0.02 s advance it, and the
// results are read back from the transform, the body's velocity, rays or a PhysicsProbe's log of
// callbacks. Flags such as useGravity and isKinematic are set before the first frame that should
// feel them, so that no step runs with the defaults. Many expected numbers follow from step count
// times step length.
GameObject* MakeBall(Engine& e, const std::string& name, Vec3 pos, float radius = 0.5f) {
    GameObject* g = e.CreateObject(name);
    g->transform().SetPosition(pos);
    g->AddComponent<SphereCollider>()->radius = radius;
    g->AddComponent<Rigidbody>();
    return g;
}

TEST(PhysicsBody, FallingBodyReportsItsImpactSpeedInAPhysicsStep) {
    Engine engine;
    GameObject* floor = MakeBox(engine, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorProbe = floor->AddComponent<PhysicsProbe>();
    GameObject* ball = MakeBall(engine, "Ball", {0, 5.5f, 0});
    auto* probe = ball->AddComponent<PhysicsProbe>();
    // Two seconds, about twice the 1.01 s that a fall of 5 units takes.
    engine.RunFrames(100, 0.02f);
    ASSERT_GE(probe->Count("collision"), 1);
    const auto& first = probe->log.front();
    EXPECT_EQ(first.other, "Floor");
    EXPECT_TRUE(first.inFixedStep);
    float expected = std::sqrt(2 * 9.81f * 5.0f);   // dropped 5 units onto the floor
    // The expected speed is about 9.9. Each step adds 9.81 * 0.02, nearly 0.2, so the tolerance
    // allows for about two steps.
    EXPECT_NEAR(first.speed, expected, 0.4f);
    EXPECT_GT(first.normal.y, 0.9f) << "the normal points from the floor toward the ball";
    ASSERT_GE(floorProbe->Count("collision"), 1);
    EXPECT_EQ(floorProbe->log.front().other, "Ball");
    EXPECT_EQ(floorProbe->log.front().otherBody, ball->GetComponent<Rigidbody>());
    // Both sides report the same impact, so the speeds must agree.
    EXPECT_NEAR(floorProbe->log.front().speed, first.speed, 1e-4f);
    // At rest on the floor, written back to the transform.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 0.1f);
}

// More bodies touching at once than the contact pools hold (256): the rest are made on the
// heap and rest the same.
TEST(PhysicsBody, MoreRestingContactsThanThePoolsHoldAllRest) {
    Engine engine;
    MakeBox(engine, "Floor", {0, -0.5f, 0}, {60, 1, 60});
    std::vector<GameObject*> balls;
    // 400 balls, each 1 across, stand 1.5 apart, so none touches another and each makes its own
    // contact with the floor. Their heights differ by up to 0.38, so they do not all land at once.
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z)
            balls.push_back(MakeBall(engine, "Ball", {float(x) * 1.5f - 15, 0.6f + 0.01f * float(x + z), float(z) * 1.5f - 15}));
    engine.RunFrames(60, 0.02f);
    for (GameObject* b : balls) {
        ASSERT_NEAR(b->transform().position().y, 0.5f, 0.05f) << b->transform().position().x << ", " << b->transform().position().z;
        ASSERT_LT(glm::length(b->GetComponent<Rigidbody>()->velocity()), 0.2f);
    }
}

TEST(PhysicsBody, ExplosionPushesOnlyBodiesInsideItsRadius) {
    Engine engine;
    GameObject* nearBall = MakeBall(engine, "Near", {2, 0, 0});
    GameObject* farBall = MakeBall(engine, "Far", {-8, 0, 0});
    GameObject* sleeper = MakeBall(engine, "Kinematic", {0, 0, 2});
    sleeper->GetComponent<Rigidbody>()->isKinematic = true;
    for (GameObject* g : {nearBall, farBall, sleeper}) g->GetComponent<Rigidbody>()->useGravity = false;
    // Runs with gravity already off, so nothing has moved when the blast comes.
    engine.Frame(0.02f);
    // The overlap already leaves out the ball at x = -8; the null check skips colliders that have
    // no body.
    for (Collider* c : Physics::OverlapSphere(Vec3(0), 5))
        if (Rigidbody* rb = c->attachedRigidbody()) rb->AddExplosionForce(200, Vec3(0), 5, 0);
    engine.Frame(0.02f);
    Vec3 vNear = nearBall->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(vNear.x, 1);
    // With an upward modifier of 0 and the ball level with the centre, the push has no vertical
    // part.
    EXPECT_NEAR(vNear.y, 0, 1e-3f);
    EXPECT_EQ(farBall->GetComponent<Rigidbody>()->velocity(), Vec3(0));
    EXPECT_EQ(sleeper->transform().position(), Vec3(0, 0, 2));
    // Called directly on a body out of range it does nothing; an upward modifier lifts.
    farBall->GetComponent<Rigidbody>()->AddExplosionForce(200, Vec3(0), 5, 0);
    nearBall->GetComponent<Rigidbody>()->AddExplosionForce(200, Vec3(0), 5, 3);
    engine.Frame(0.02f);
    EXPECT_EQ(farBall->GetComponent<Rigidbody>()->velocity(), Vec3(0));
    EXPECT_GT(nearBall->GetComponent<Rigidbody>()->velocity().y, 0.5f);
}

TEST(PhysicsBody, ForceModesScaleWithMassAsNamed) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;   // after one 0.02 s step under a push of 10
    };
    // Force and Acceleration act over the step: 10 * 0.02 / 2 = 0.1 and 10 * 0.02 = 0.2. Impulse
    // gives 10 / 2 = 5 and VelocityChange 10, whatever the step length is.
    for (Case c : {Case{ForceMode::Force, 2, 10 * 0.02f / 2}, Case{ForceMode::Acceleration, 2, 10 * 0.02f},
                   Case{ForceMode::Impulse, 2, 10.0f / 2}, Case{ForceMode::VelocityChange, 2, 10}}) {
        Engine engine;
        GameObject* ball = MakeBall(engine, "Ball", {0, 0, 0});
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->mass = 2;
        rb->useGravity = false;
        rb->AddForce({10, 0, 0}, c.mode);
        engine.Frame(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f) << int(c.mode);
    }
}

TEST(PhysicsBody, ChildCollidersMoveWithTheirBodyAndRaysReportTheBody) {
    Engine engine;
    MakeBox(engine, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = engine.CreateObject("Crate");
    crate->transform().SetPosition({0, 3, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    GameObject* lid = MakeBox(engine, "Lid", {0, 0, 0}, {1, 1, 1});
    lid->transform().SetParent(&crate->transform());
    // The lid was made at the world origin while the crate stands at y = 3; a zero local position
    // brings it to the crate's centre, where it serves as the crate's only shape.
    lid->transform().SetLocalPosition({0, 0, 0});
    engine.RunFrames(100, 0.02f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, layers::kAll, hit));
    // gameObject is the one holding the collider that was hit, while rigidbody and transform
    // belong to the parent that carries the body.
    EXPECT_EQ(hit.gameObject, lid);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, &crate->transform());
    EXPECT_NEAR(hit.point.y, 1, 0.05f);
}

TEST(PhysicsBody, KinematicBodyFollowsItsMovedParentAndPushesDynamicOnes) {
    Engine engine;
    GameObject* carrier = engine.CreateObject("Carrier");
    GameObject* pusher = MakeBox(engine, "Pusher", {0, 0, 0}, {1, 1, 1});
    pusher->transform().SetParent(&carrier->transform());
    pusher->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* ball = MakeBall(engine, "Ball", {2, 0, 0});
    ball->GetComponent<Rigidbody>()->useGravity = false;
    for (int i = 0; i < 50; ++i) {
        // Only the parent is moved, 0.05 per frame or 2.5 units per second; the body has to follow
        // through the hierarchy.
        carrier->transform().SetPosition({i * 0.05f, 0, 0});
        engine.Frame(0.02f);
    }
    // The last i is 49, so the carrier stops at 2.45.
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->position().x, 49 * 0.05f, 1e-4f);
    EXPECT_GT(ball->transform().position().x, 2.5f) << "pushed ahead of the kinematic box";
}

TEST(PhysicsBody, DestroyingTheBodyLeavesAStaticCollider) {
    Engine engine;
    GameObject* ball = MakeBall(engine, "Ball", {0, 5, 0});
    engine.RunFrames(10, 0.02f);
    // Only the body component goes; the SphereCollider stays and has to turn into static geometry.
    engine.Destroy(ball->GetComponent<Rigidbody>());
    engine.Frame(0.02f);   // removed at the end of this frame
    float y = ball->transform().position().y;
    EXPECT_LT(y, 5);
    engine.RunFrames(10, 0.02f);
    // Compared exactly, since even one more step of falling would change y.
    EXPECT_EQ(ball->transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, layers::kAll, hit));
    EXPECT_EQ(hit.gameObject, ball);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

TEST(PhysicsBody, KinematicSwitchConstraintsAndGravitySettings) {
    Engine engine;
    GameObject* hanging = MakeBall(engine, "Hanging", {0, 5, 0});
    auto* rb = hanging->GetComponent<Rigidbody>();
    rb->isKinematic = true;
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(hanging->transform().position().y, 5) << "kinematic: held";
    rb->isKinematic = false;   // as a dropped prop does
    engine.RunFrames(10, 0.02f);
    EXPECT_LT(hanging->transform().position().y, 4.9f);

    GameObject* frozen = MakeBall(engine, "Frozen", {5, 5, 0});
    frozen->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezePosition;
    GameObject* floating = MakeBall(engine, "Floating", {10, 5, 0});
    floating->GetComponent<Rigidbody>()->useGravity = false;
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(frozen->transform().position(), Vec3(5, 5, 0));
    EXPECT_EQ(floating->transform().position(), Vec3(10, 5, 0));
    Physics::SetGravity({0, 0, 0});
    Vec3 before = hanging->transform().position();
    // The ball is already falling here, so with gravity gone it has to keep this speed and go on
    // down, not stop.
    Vec3 v = rb->velocity();
    engine.Frame(0.02f);
    EXPECT_NEAR(rb->velocity().y, v.y, 1e-4f) << "no gravity, no acceleration";
    EXPECT_LT(hanging->transform().position().y, before.y);
}

TEST(PhysicsBody, IgnoredLayerPairsPassThroughEachOther) {
    Engine engine;
    MakeBox(engine, "Floor", {0, -0.5f, 0}, {20, 1, 20}, 9);
    GameObject* ghost = MakeBall(engine, "Ghost", {0, 2, 0});
    ghost->SetLayer(8);
    GameObject* solid = MakeBall(engine, "Solid", {3, 2, 0});
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers the other way round: the pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    engine.RunFrames(60, 0.02f);
    EXPECT_LT(ghost->transform().position().y, -1);
    // The ball on the default layer lands on the same floor, which shows that only the ignored
    // pair passes through.
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsBody, VelocityWrittenThroughReflectionReachesTheBody) {
    Engine engine;
    GameObject* ball = MakeBall(engine, "Ball", {0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->useGravity = false;
    const FieldInfo* f = rb->GetClass().FindField("velocity");
    ASSERT_NE(f, nullptr);
    std::string err;
    // The field is reached from an Object pointer, so the body is cast up to that base first.
    ASSERT_TRUE(f->type->set(f->Ptr(static_cast<Object*>(rb)), Value(Vec3(3, 0, 0)), err)) << err;
    engine.RunFrames(50, 0.02f);
    // 50 steps of 0.02 s make one second, at 3 units per second.
    EXPECT_NEAR(ball->transform().position().x, 3, 0.01f);
    EXPECT_NEAR(f->type->get(f->Ptr(static_cast<Object*>(rb))).AsVec3().x, 3, 1e-4f);
}

}  // namespace
}  // namespace eng::test
