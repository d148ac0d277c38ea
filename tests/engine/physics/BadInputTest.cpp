// Degenerate shapes and values that are not numbers: logged, never a crash, the world unharmed.
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/physics/PhysicsProbe.h"

namespace eng::test {
namespace {

// Puts broken shapes and values that are not numbers into the physics world and checks that they
// are refused while the rest keeps working. Rays serve as the probe: a refused shape must let the
// ray through to what lies behind it, and a body that was given bad values must still be there to
// be hit. A LogCapture declared ahead of the engine shows that the refusals were reported.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(PhysicsBadInput, DegenerateCollidersAreLoggedAndLeftOut) {
    // make gives the object its broken shape; log is the text the report has to contain, in which
    // the object's name is the case's name.
    struct Case {
        const char* name;
        void (*make)(GameObject*);
        const char* log;
    };
    const Case cases[] = {
        {"ZeroBox", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = {1, 0, 1}; }, "BoxCollider on ZeroBox: its size (1, 0, 1) is not positive"},
        {"NegativeBox", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = {-1, 1, 1}; }, "BoxCollider on NegativeBox: its size"},
        {"NoSphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->radius = -2; }, "SphereCollider on NoSphere: its radius -2"},
        {"BadCapsule", [](GameObject* g) { g->AddComponent<CapsuleCollider>()->direction = 4; }, "CapsuleCollider on BadCapsule: its direction 4"},
        {"EmptyMesh", [](GameObject* g) { g->AddComponent<MeshCollider>(); }, "MeshCollider on EmptyMesh: its mesh has no triangles"},
        {"BadIndex", [](GameObject* g) { g->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7}); },
         "MeshCollider on BadIndex: its mesh has an index 7 out of range"},
        {"FlatMesh", [](GameObject* g) { g->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2}); },
         "MeshCollider on FlatMesh: its mesh has no triangle with an area"},
        {"ScaledAway", [](GameObject* g) {
             // The size is fine here; the zero in the scale is what flattens the box.
             g->AddComponent<BoxCollider>();
             g->transform().SetLocalScale({1, 0, 1});
         }, "BoxCollider on ScaledAway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture cap;
        Engine engine;
        MakeBox(engine, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        GameObject* g = engine.CreateObject(c.name);
        g->transform().SetPosition({0, 1, 0});
        c.make(g);
        // A body is added as well, so a dynamic object without a usable shape goes through the
        // frames too.
        g->AddComponent<Rigidbody>();
        engine.RunFrames(5, 0.02f);
        EXPECT_TRUE(cap.Contains(c.log)) << cap.Dump();
        EXPECT_EQ(cap.Count("takes no part in physics"), 1) << "reported once, not every frame";
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAll, hit));
        // The ray comes straight down through the object at y = 1; reaching the floor shows that
        // the bad shape is not in the world and that the floor still is.
        EXPECT_EQ(hit.gameObject->name(), "Floor");
    }
}

TEST(PhysicsBadInput, FixedShapeJoinsTheWorldAgain) {
    LogCapture cap;
    Engine engine;
    GameObject* g = MakeBox(engine, "Box", {0, 0, 5}, {0, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, layers::kAll, hit));
    g->GetComponent<BoxCollider>()->size = Vec3(1);
    // A frame runs between the new size and the ray, giving the world the chance to take the shape
    // in.
    engine.Frame(0.02f);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, layers::kAll, hit));
}

TEST(PhysicsBadInput, ValuesThatAreNotNumbersAreRefused) {
    LogCapture cap;
    Engine engine;
    MakeBox(engine, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = engine.CreateObject("Ball");
    ball->transform().SetPosition({0, 0.5f, 0});
    ball->AddComponent<SphereCollider>();
    auto* rb = ball->AddComponent<Rigidbody>();
    CharacterController* cc = engine.CreateObject("Player")->AddComponent<CharacterController>();
    cc->transform().SetPosition({5, 1, 0});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({kNaN, 0, 0}, {0, -1, 0}, 10, layers::kAll, hit));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, kNaN, 0}, 10, layers::kAll, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 5, 0}, {0, -1, 0}, kNaN).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, kNaN, 0}, 1).empty());
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, 10, layers::kAll, hit)) << "no direction";
    rb->AddForce({kNaN, 0, 0});
    rb->AddExplosionForce(100, {kNaN, 0, 0}, 5);
    rb->SetVelocity({0, kNaN, 0});
    rb->mass = -1;
    cc->Move({kNaN, 0, 0});
    ball->transform().SetPosition({kNaN, 0, 0});
    Physics::SetGravity({0, kNaN, 0});
    engine.RunFrames(20, 0.02f);
    // Ten calls above pass a value that is not a number; at least six reports are asked for, so
    // not each needs its own.
    EXPECT_GE(cap.Count("not a number"), 6) << cap.Dump();
    EXPECT_TRUE(cap.Contains("Rigidbody on Ball: mass -1 is not positive"));
    EXPECT_TRUE(math::Finite(ball->transform().position()));
    // The ball rests at its starting height, so neither the bad position nor the bad velocity or
    // mass has taken hold.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(math::Finite(cc->transform().position()));
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAll, hit));
    EXPECT_EQ(hit.gameObject, ball);
}

TEST(PhysicsBadInput, QueriesWithoutAnEngineFindNothing) {
    RaycastHit hit;
    // No engine exists here, as the other tests keep theirs as locals, so the static queries must
    // answer without a world.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, layers::kAll, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
}

}  // namespace
}  // namespace eng::test
