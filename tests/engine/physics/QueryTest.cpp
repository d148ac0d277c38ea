// Ray casts, overlaps, layer masks, triggers in queries, closest points and bounds.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsProbe.h"

namespace eng::test {
namespace {

TEST(PhysicsQuery, RayHitsTheNearerOfTwoBoxesWhateverTheirOrder) {
    // Both orders of creation are tried, so an answer that merely follows the order in which
    // colliders were added fails in one of the two rounds.
    for (bool nearFirst : {true, false}) {
        Engine engine;
        GameObject *nearBox, *farBox;
        if (nearFirst) {
            nearBox = MakeBox(engine, "Near", {0, 0, 5}, Vec3(1));
            farBox = MakeBox(engine, "Far", {0, 0, 10}, Vec3(1));
        } else {
            farBox = MakeBox(engine, "Far", {0, 0, 10}, Vec3(1));
            nearBox = MakeBox(engine, "Near", {0, 0, 5}, Vec3(1));
        }
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
        EXPECT_EQ(hit.gameObject, nearBox);
        EXPECT_EQ(hit.collider, nearBox->GetComponent<Collider>());
        // The near box is centred at z = 5 with half a unit on each side, so its front face is at
        // 4.5; the far one's is at 9.5.
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
        EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
        EXPECT_EQ(hit.transform, &nearBox->transform());
        // The boxes have no body, so the hit must still name its collider and object while leaving
        // the rigidbody null.
        EXPECT_EQ(hit.rigidbody, nullptr);

        auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, layers::kAll);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].gameObject, nearBox);
        EXPECT_EQ(all[1].gameObject, farBox);
        EXPECT_NEAR(all[1].distance, 9.5f, 1e-4f);

        // The face is at 4.5, so a length of 4.4 ends just short of it.
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, layers::kAll, hit)) << "too short";
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100, layers::kAll, hit)) << "the other way";
    }
}

// The four boxes stand in one line at z = 3, 5, 7 and 9, and a ray reports the nearest one it may
// hit. The name that comes back therefore tells exactly which boxes the mask and the trigger
// setting let through.
TEST(PhysicsQuery, MasksSkipLayersAndTriggersAreHitOnlyWhenAsked) {
    Engine engine;
    MakeBox(engine, "Layer8", {0, 0, 3}, Vec3(1), 8);
    GameObject* trigger = MakeBox(engine, "Trigger", {0, 0, 5}, Vec3(1));
    trigger->GetComponent<Collider>()->isTrigger = true;
    MakeBox(engine, "IgnoreRaycast", {0, 0, 7}, Vec3(1), layers::kIgnoreRaycast);
    MakeBox(engine, "Wall", {0, 0, 9}, Vec3(1));
    struct Case {
        int mask;
        QueryTriggers q;
        const char* expect;
    };
    // With layer 8 masked out and triggers ignored, the boxes at 3 and 5 drop out and the one at 7
    // answers. Asking for triggers brings back the one at 5, and the default layers drop the one
    // at 7 and leave the wall at 9. In the last case the mask still holds although triggers are
    // asked for.
    for (Case c : {Case{layers::kAll, QueryTriggers::Ignore, "Layer8"},
                   Case{~layers::Bit(8), QueryTriggers::Ignore, "IgnoreRaycast"},
                   Case{~layers::Bit(8), QueryTriggers::Collide, "Trigger"},
                   Case{layers::kDefaultRaycastLayers & ~layers::Bit(8), QueryTriggers::Ignore, "Wall"},
                   Case{layers::Bit(8), QueryTriggers::Collide, "Layer8"}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, hit, c.q)) << c.expect;
        EXPECT_EQ(hit.gameObject->name(), c.expect);
    }
    RaycastHit hit;
    // No box is on layer 5, so a mask of that layer alone finds nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, layers::Bit(5), hit));
    // The default overload leaves the "Ignore Raycast" layer out.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 6), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
}

// The first ray starts within the player's capsule and must pass out of it to the ball. The second
// starts above and hits that same capsule, which proves that it was there to be hit.
TEST(PhysicsQuery, RaysStartingInsideAShapeDoNotHitIt) {
    Engine engine;
    GameObject* player = engine.CreateObject("Player");
    player->AddComponent<CapsuleCollider>();
    GameObject* ball = engine.CreateObject("Ball");
    ball->transform().SetPosition({0, 0, 4});
    ball->AddComponent<SphereCollider>()->radius = 1;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 10, layers::kAll, hit));
    EXPECT_EQ(hit.gameObject, ball);
    // The ray passes half a unit above the ball's centre, so it meets the surface sqrt(1 - 0.25) =
    // 0.866 before z = 4, at a distance of about 3.134.
    EXPECT_NEAR(hit.distance, 4 - std::sqrt(1 - 0.25f), 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAll, hit));
    EXPECT_EQ(hit.gameObject, player);
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

TEST(PhysicsQuery, CollidersFollowTheirObjectMovedParentedOrDeactivated) {
    Engine engine;
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* child = MakeBox(engine, "Child", {0, 0, 0}, Vec3(1));
    child->transform().SetParent(&parent->transform());
    // Set after the parenting, so the child's place does not depend on what SetParent does with
    // the old position.
    child->transform().SetLocalPosition({0, 0, 5});
    RaycastHit hit;
    // Writes into the shared hit, so the distance checks below read the result of the latest call.
    // The object is compared only after a hit, since a miss leaves nothing to rely on.
    auto hitsAt = [&](Vec3 origin) { return Physics::Raycast(origin, {0, 0, 1}, 100, layers::kAll, hit) && hit.gameObject == child; };
    ASSERT_TRUE(hitsAt({0, 0, 0}));
    parent->transform().SetPosition({10, 0, 0});   // moved through the parent, no frame in between
    EXPECT_FALSE(hitsAt({0, 0, 0}));
    ASSERT_TRUE(hitsAt({10, 0, 0}));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // The scale acts on the offset as well as the box: the centre goes from z = 5 to 10 and the
    // half size from 0.5 to 1, which puts the face at 9.
    parent->transform().SetLocalScale(Vec3(2));    // scale reaches the shape too
    ASSERT_TRUE(hitsAt({10, 0, 0}));
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    // Deactivating the parent takes the child's collider out of queries, with no frame run in
    // between.
    parent->SetActive(false);
    EXPECT_FALSE(hitsAt({10, 0, 0}));
    parent->SetActive(true);
    EXPECT_TRUE(hitsAt({10, 0, 0}));
    child->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(hitsAt({10, 0, 0}));
    child->GetComponent<Collider>()->SetEnabled(true);
    child->GetComponent<BoxCollider>()->size = Vec3(3);   // a field written directly counts from the next frame
    // Without this frame the old size could still answer. A size of 3 under a scale of 2 reaches 3
    // units from the centre at z = 10, so the face is at 7.
    engine.Frame(0.02f);
    ASSERT_TRUE(hitsAt({10, 0, 0}));
    EXPECT_NEAR(hit.distance, 7, 1e-4f);
}

// Wide, Masked and Trigger each have their nearest face exactly 1 unit from the origin, so a
// radius of 1.5 reaches all three and 0.9 none. Far begins at z = 5.5 and must never appear.
TEST(PhysicsQuery, OverlapSphereFindsCollidersByTheirSurface) {
    Engine engine;
    GameObject* wide = MakeBox(engine, "Wide", {4, 0, 0}, {6, 1, 1});   // centre far, face at x = 1
    MakeBox(engine, "Far", {0, 0, 6}, Vec3(1));
    GameObject* masked = MakeBox(engine, "Masked", {0, 1.5f, 0}, Vec3(1), 9);
    GameObject* trig = MakeBox(engine, "Trigger", {-1.5f, 0, 0}, Vec3(1));
    trig->GetComponent<Collider>()->isTrigger = true;
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    // The lists are compared element by element, so the order of the results counts too; here it
    // is the order of creation. Without further arguments triggers are left out.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f)), (std::vector<std::string>{"Wide", "Masked"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f, ~layers::Bit(9))), (std::vector<std::string>{"Wide"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f, layers::kAll, QueryTriggers::Collide)),
              (std::vector<std::string>{"Wide", "Masked", "Trigger"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.9f).empty());
    (void)wide;
    (void)masked;
}

TEST(PhysicsQuery, ClosestPointAndBoundsOfEachShape) {
    Engine engine;
    GameObject* box = MakeBox(engine, "Box", {0, 0, 0}, {2, 2, 2});
    // Turned by 45 degrees, the box points an upright edge along x. That edge is sqrt(2) from the
    // centre, which gives both the closest point and the bounds in x and z; y stays at 1.
    box->transform().SetEulerAngles({0, 45, 0});
    GameObject* sphere = engine.CreateObject("Sphere");
    sphere->transform().SetPosition({10, 0, 0});
    sphere->AddComponent<SphereCollider>()->radius = 2;
    GameObject* capsule = engine.CreateObject("Capsule");
    capsule->transform().SetPosition({0, 0, 10});
    auto* cap = capsule->AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x, so its length spans x = -1 to 1 and its radius of 0.5
    // applies to y and z. The center offset lifts it to y = 1.
    cap->direction = 0;
    cap->center = {0, 1, 0};
    struct Case {
        Collider* c;
        Vec3 query, closest, boundsMin, boundsMax;
    };
    float r2 = std::sqrt(2.0f);
    for (const Case& k : {Case{box->GetComponent<Collider>(), {5, 0, 0}, {r2, 0, 0}, {-r2, -1, -r2}, {r2, 1, r2}},
                          Case{box->GetComponent<Collider>(), {0.2f, 0.1f, 0}, {0.2f, 0.1f, 0}, {-r2, -1, -r2}, {r2, 1, r2}},
                          Case{sphere->GetComponent<Collider>(), {10, 5, 0}, {10, 2, 0}, {8, -2, -2}, {12, 2, 2}},
                          Case{cap, {5, 1, 10}, {1, 1, 10}, {-1, 0.5f, 9.5f}, {1, 1.5f, 10.5f}},
                          Case{cap, {0, 5, 10}, {0, 1.5f, 10}, {-1, 0.5f, 9.5f}, {1, 1.5f, 10.5f}}}) {
        SCOPED_TRACE(k.c->gameObject().name());
        Vec3 p = k.c->ClosestPoint(k.query);
        EXPECT_NEAR(glm::length(p - k.closest), 0, 1e-4f) << p.x << " " << p.y << " " << p.z;
        Bounds b = k.c->bounds();
        EXPECT_NEAR(glm::length(b.min() - k.boundsMin), 0, 1e-4f);
        EXPECT_NEAR(glm::length(b.max() - k.boundsMax), 0, 1e-4f);
    }
}

TEST(PhysicsQuery, MeshCollidersFromCodeAndFromPrimitives) {
    Engine engine;
    GameObject* ramp = engine.CreateObject("Ramp");
    // The ramp is the slope y = z. The first triangle's winding gives (0, 2, 2) x (2, 0, 0) = (0,
    // 4, -4), the up and backward normal expected below. Swapping two indices would turn it round.
    ramp->AddComponent<MeshCollider>()->SetMesh({{-1, 0, 0}, {1, 0, 0}, {-1, 2, 2}, {1, 2, 2}}, {0, 2, 1, 1, 2, 3});
    GameObject* floor = engine.CreateObject("Floor");
    floor->transform().SetPosition({0, -1, 0});
    floor->AddComponent<MeshCollider>()->SetPrimitive("Plane", {20, 0, 20});
    RaycastHit hit;
    // At y = 1 the ray meets the slope at (0, 1, 1), right on the edge the two triangles share, so
    // a gap between them would show as a miss.
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 100, layers::kAll, hit));
    EXPECT_EQ(hit.gameObject, ramp);
    EXPECT_NEAR(hit.point.z, 1, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal - glm::normalize(Vec3(0, 1, -1))), 0, 1e-3f);
    // x = 5 is outside the ramp, which ends at x = 1, so the ray falls from y = 5 to the plane at
    // y = -1.
    ASSERT_TRUE(Physics::Raycast({5, 5, 5}, {0, -1, 0}, 100, layers::kAll, hit));
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_NEAR(hit.distance, 6, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_NEAR(floor->GetComponent<Collider>()->ClosestPoint({3, 4, 2}).y, -1, 1e-4f);

    // A room's walls as parts of one collider, from a scene file.
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
objects:
  - name: Room
    position: [0, 0, 10]
    components:
      - MeshCollider:
          parts:
            - {primitive: Box, center: [0, 1, 3], size: [6, 2, 0.2]}
            - {primitive: Box, center: [3, 1, 0], size: [6, 2, 0.2], rotation: [0, 90, 0]}
            - {primitive: Plane, size: [6, 0, 6]}
)", "Room"));
    GameObject* room = Find("Room");
    // Part centres are relative to the room at z = 10: the wall's middle is at 13, and half its
    // 0.2 thickness brings the near face to 12.9.
    ASSERT_TRUE(Physics::Raycast({0, 1, 10}, {0, 0, 1}, 10, layers::kAll, hit));
    EXPECT_EQ(hit.gameObject, room);
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    // The quarter turn about y makes the 0.2 side face x, so this wall begins at x = 2.9.
    // Unturned, it would reach from x = 0 to 6.
    ASSERT_TRUE(Physics::Raycast({0, 1, 10}, {1, 0, 0}, 10, layers::kAll, hit));
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({1, 1, 11}, {0, -1, 0}, 10, layers::kAll, hit));
    EXPECT_NEAR(hit.distance, 1, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 1, 10}, {-1, 0, 0}, 10, layers::kAll, hit)) << "no wall on that side";
}

}  // namespace
}  // namespace eng::test
