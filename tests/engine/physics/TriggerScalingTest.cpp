// Trigger pairs are looked at only where something moved: a room full of triggers with bodies
// resting in them costs no narrow-phase test a step, and still reports every change.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsProbe.h"

using namespace eng;
using namespace eng::test;

TEST(PhysicsTriggers, WorkFollowsWhatMovedNotHowManyPairsOverlap) {
    Engine engine;
    MakeBox(engine, "Floor", {0, -0.5f, 0}, {400, 1, 40});
    constexpr int kZones = 100;
    std::vector<PhysicsProbe*> probes;
    std::vector<GameObject*> crates;
    for (int i = 0; i < kZones; ++i) {
        GameObject* zone = MakeBox(engine, "Zone", {float(i) * 3, 1, 0}, {2, 2, 2});
        zone->GetComponent<Collider>()->isTrigger = true;
        probes.push_back(zone->AddComponent<PhysicsProbe>());
        GameObject* crate = MakeBox(engine, "Crate", {float(i) * 3, 1, 0}, {0.5f, 0.5f, 0.5f});
        crate->AddComponent<Rigidbody>()->isKinematic = true;
        crates.push_back(crate);
    }
    PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
    engine.RunFrames(3, 0.02f);
    for (PhysicsProbe* p : probes) ASSERT_EQ(p->Changes(), (std::vector<std::string>{"enter:Crate"}));

    int stays = probes[0]->Count("stay");
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(world->triggerTests(), 0) << "nothing moved: the hundred pairs keep their state untested";
    EXPECT_GE(probes[0]->Count("stay"), stays + 4) << "and are still reported every step";

    crates[42]->transform().SetPosition({42 * 3 + 1.5f, 1, 0});   // out of its zone, not yet in the next
    engine.Frame(0.02f);
    EXPECT_LE(world->triggerTests(), 2) << "only around the crate that moved";
    EXPECT_EQ(probes[42]->Changes(), (std::vector<std::string>{"enter:Crate", "exit:Crate"}));
    EXPECT_EQ(probes[43]->Changes(), (std::vector<std::string>{"enter:Crate"}));

    crates[42]->transform().SetPosition({43 * 3 - 0.5f, 1, 0});   // into the next zone
    engine.Frame(0.02f);
    EXPECT_EQ(probes[43]->Changes(), (std::vector<std::string>{"enter:Crate", "enter:Crate"}));

    // Changes that move nothing are seen too: a new layer, a new collision matrix.
    Physics::IgnoreLayerCollision(0, 9);
    crates[7]->SetLayer(9);
    engine.Frame(0.02f);
    EXPECT_EQ(probes[7]->Changes(), (std::vector<std::string>{"enter:Crate", "exit:Crate"})) << "its layer no longer meets the zone's";
    crates[7]->SetLayer(0);
    engine.Frame(0.02f);
    EXPECT_EQ(probes[7]->Count("enter"), 2);
    Physics::IgnoreLayerCollision(0, 0);
    engine.Frame(0.02f);
    EXPECT_EQ(probes[8]->Changes(), (std::vector<std::string>{"enter:Crate", "exit:Crate"})) << "the matrix applies at once";
    Physics::IgnoreLayerCollision(0, 0, false);
    engine.Frame(0.02f);
    EXPECT_EQ(probes[8]->Count("enter"), 2);
    Physics::IgnoreLayerCollision(0, 9, false);
}

// Each world keeps its own frames: another engine's frames do not make this world look at
// fields written directly before its own next frame, and queries do not go to the other world.
TEST(PhysicsTriggers, AWorldFollowsItsOwnEnginesFramesNotTheLastOneToRun) {
    Engine a;
    GameObject* wall = MakeBox(a, "Wall", {0, 1, 5}, {4, 2, 0.2f});
    a.Frame(0.02f);
    PhysicsWorld* world = a.GetSystem<PhysicsWorld>();
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast({0, 1, 0}, {0, 0, 1}, 10, layers::kAll, &hit, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);

    wall->GetComponent<BoxCollider>()->size = {4, 2, 2};   // written directly: seen from a's next frame
    {
        Engine b;
        MakeBox(b, "Elsewhere", {0, 0, 0}, {1, 1, 1});
        b.RunFrames(3, 0.02f);
        EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10)) << "b is current: its world answers";
        ASSERT_TRUE(world->Raycast({0, 1, 0}, {0, 0, 1}, 10, layers::kAll, &hit, QueryTriggers::Ignore));
        EXPECT_NEAR(hit.distance, 4.9f, 1e-3f) << "b's frames are not a's";
        a.MakeCurrent();
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10));
        EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    }
    a.Frame(0.02f);
    ASSERT_TRUE(world->Raycast({0, 1, 0}, {0, 0, 1}, 10, layers::kAll, &hit, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}
