// Colliders, bodies and physics settings declared in a scene file.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsProbe.h"

namespace eng::test {
namespace {

// The layout makes each setting show in where things come to rest: the floor's top is at y = 0 and
// the ground plane lies at -3, below it, to catch what the ignored layer pair lets through.
const char* kScene = R"(
settings:
  physics: {gravity: [0, -20, 0], ignoreLayerCollisions: [[8, 9]]}
objects:
  - name: Floor
    layer: 9
    position: [0, -0.5, 0]
    components:
      - BoxCollider: {size: [20, 1, 20]}
  - name: Ghost
    layer: 8
    position: [3, 2, 0]
    components:
      - SphereCollider: {radius: 0.5}
      - Rigidbody: {mass: 2}
  - name: Crate
    position: [0, 2, 0]
    components:
      - BoxCollider: {center: [0, 0.5, 0], size: [1, 1, 1]}
      - Rigidbody: {mass: 5, constraints: FreezeRotation, velocity: [1, 0, 0]}
  - name: Zone
    position: [0, 0.5, 6]
    components:
      - BoxCollider: {isTrigger: true, size: [2, 1, 2]}
  - name: Pillar
    position: [-4, 1, 0]
    components:
      - CapsuleCollider: {radius: 0.3, height: 2, direction: 1, carveNavMesh: false}
  - name: Ground
    position: [0, -3, 0]
    components:
      - MeshCollider: {primitive: Plane, size: [50, 0, 50]}
)";

TEST(PhysicsSceneFile, CollidersAndBodiesComeFromTheSceneFile) {
    // Captured before the load, so that a failed load can print what was logged.
    LogCapture cap;
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(kScene, "PhysicsScene")) << cap.Dump();
    EXPECT_EQ(Physics::gravity(), Vec3(0, -20, 0));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    GameObject* crate = Find("Crate");
    auto* rb = crate->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass, 5);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(Find("Pillar")->GetComponent<Collider>()->carveNavMesh);
    // 1.2 seconds in all. Under a gravity of 20 the crate needs about 0.45 s to fall 2 units and
    // the ghost about 0.67 s to fall 4.5, so both have time to settle.
    engine.RunFrames(60, 0.02f);
    EXPECT_NEAR(crate->transform().position().y, 0, 0.05f) << "its box sits half a unit above its origin";
    EXPECT_GT(crate->transform().position().x, 0.2f) << "the initial velocity carried it";
    // The sphere's centre rests its radius of 0.5 above the plane at -3. Had the floor stopped it,
    // it would be at 0.5.
    EXPECT_NEAR(Find("Ghost")->transform().position().y, -2.5f, 0.05f) << "through the floor, onto the ground plane";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 3}, {0, 0, 1}, 10, layers::kAll, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject->name(), "Zone");
    // The same ray without the trigger argument misses, which proves that isTrigger was read from
    // the file.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 3}, {0, 0, 1}, 10, layers::kAll, hit));
}

TEST(PhysicsSceneFile, BadPhysicsSettingsAreReported) {
    LogCapture cap;
    Engine engine;
    // Neither value has the right shape: 3 is no list, and [1, 2] is a list of numbers instead of
    // pairs. The load still succeeds, with a message for each, and gravity keeps its default.
    ASSERT_TRUE(engine.LoadSceneFromText("settings:\n  physics: {gravity: 3, ignoreLayerCollisions: [1, 2]}\nobjects: []\n", "Bad"));
    EXPECT_TRUE(cap.Contains("physics.gravity must be a list of 3 numbers"));
    EXPECT_TRUE(cap.Contains("physics.ignoreLayerCollisions must be a list of layer pairs"));
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
}

}  // namespace
}  // namespace eng::test
