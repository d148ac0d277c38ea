// The character controller: sliding, steps, slopes, and triggers seen by a walking character.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsProbe.h"

namespace eng::test {
namespace {

// Walks a character controller through small worlds and checks where it ends up and which trigger
// events are logged. MakeCharacter puts the feet at the object's origin, so the transform's y
// reads directly as the height the character stands at. Walk alternates one frame with one Move
// and adds the downward pull itself, since the controller does not fall on its own. PhysicsProbe
// components record enter, stay and exit events; Changes leaves out the stays.
CharacterController* MakeCharacter(Engine& e, Vec3 feet) {
    GameObject* g = e.CreateObject("Player");
    g->SetTag("Player");
    g->transform().SetPosition(feet);
    auto* cc = g->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};   // feet at the object's origin
    return cc;
}

// Walks with gravity for `frames` frames of 0.02 s at `speed` along `dir`.
void Walk(Engine& e, CharacterController* cc, Vec3 dir, float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
        // The frame comes first, so a controller destroyed during it is noticed before Move
        // touches it.
        e.Frame(0.02f);
        if (cc->IsDestroyed()) return;
        // The downward part is the same each frame, 9.81 * 0.02 * 0.02 * 10 = 0.039; it does not
        // build up like a real fall but keeps the feet pressed to the ground.
        cc->Move(dir * (speed * 0.02f) + Vec3(0, -9.81f * 0.02f * 0.02f * 10, 0));
    }
}

TEST(PhysicsCharacter, SlidesAlongAWallInsteadOfStopping) {
    Engine engine;
    MakeBox(engine, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox(engine, "Wall", {0, 1.5f, 2}, {40, 3, 1});   // face at z = 1.5
    CharacterController* cc = MakeCharacter(engine, {0, 0, 0});
    // At speed 4 along the diagonal, 50 frames cover about 2.83 on each axis, so without the wall
    // z would end well past its face.
    Walk(engine, cc, glm::normalize(Vec3(1, 0, 1)), 4, 50);
    Vec3 p = cc->transform().position();
    EXPECT_NEAR(p.z, 1.0f, 0.02f) << "stopped by the wall at its radius";
    // Nearly the full 2.83: the wall takes only the part of the motion that points into it.
    EXPECT_GT(p.x, 2.5f) << "slid along it";
    EXPECT_NEAR(p.y, 0, 0.02f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().z, 0, 0.05f);
    EXPECT_GT(cc->velocity().x, 2);
}

TEST(PhysicsCharacter, ClimbsStepsAndSlopesWithinItsLimits) {
    struct Case {
        const char* what;
        float stepHeight;     // a box step ahead; 0 for none
        float slopeDegrees;   // a ramp ahead; 0 for none
        bool climbs;
    };
    for (Case c : {Case{"low step", 0.2f, 0, true}, Case{"high step", 0.6f, 0, false}, Case{"gentle ramp", 0, 30, true},
                   Case{"steep ramp", 0, 60, false}}) {
        SCOPED_TRACE(c.what);
        Engine engine;
        MakeBox(engine, "Floor", {0, -0.5f, 0}, {40, 1, 40});
        // The step starts at z = 2 and its top lies at stepHeight. The walk covers 60 * 0.06 =
        // 3.6, enough to get onto it.
        if (c.stepHeight > 0) MakeBox(engine, "Step", {0, c.stepHeight / 2, 6}, {10, c.stepHeight, 8});
        if (c.slopeDegrees > 0) {
            GameObject* ramp = MakeBox(engine, "Ramp", {0, 0, 0}, {10, 0.2f, 20});
            ramp->transform().SetEulerAngles({-c.slopeDegrees, 0, 0});   // rises toward +Z
            // The offset from the top edge of the low end to the box's centre, turned with the
            // ramp, puts that edge at (0, 0, 2). The rotation has to be set first, since this line
            // reads it.
            ramp->transform().SetPosition(Vec3(0, 0, 2) + ramp->transform().rotation() * Vec3(0, -0.1f, 10));
        }
        CharacterController* cc = MakeCharacter(engine, {0, 0, 0});
        Walk(engine, cc, {0, 0, 1}, 3, 60);
        float y = cc->transform().position().y;
        if (c.climbs) EXPECT_GT(y, 0.15f);
        else EXPECT_LT(y, 0.1f);
    }
}

TEST(PhysicsCharacter, TriggerSeesAWalkingCharacterEnterAndLeave) {
    Engine engine;
    MakeBox(engine, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* zone = MakeBox(engine, "Zone", {5, 1, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->isTrigger = true;
    auto* zoneProbe = zone->AddComponent<PhysicsProbe>();
    CharacterController* cc = MakeCharacter(engine, {0, 0, 0});
    auto* playerProbe = cc->gameObject().AddComponent<PhysicsProbe>();
    Walk(engine, cc, {1, 0, 0}, 3, 150);   // through the zone and out again
    // 150 frames of 0.06 make 9 units; the zone ends at x = 6.
    EXPECT_GT(cc->transform().position().x, 7);
    EXPECT_EQ(zoneProbe->Changes(), (std::vector<std::string>{"enter:Player", "exit:Player"}));
    EXPECT_EQ(playerProbe->Changes(), (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    // Crossing takes about 3 units, the zone's 2 plus the character's width, or some 50 steps.
    EXPECT_GT(zoneProbe->Count("stay"), 3);
    for (auto& e : zoneProbe->log) EXPECT_TRUE(e.inFixedStep);
    EXPECT_EQ(zoneProbe->Count("enter", "Floor"), 0) << "static geometry never reports to a static trigger";
}

TEST(PhysicsCharacter, ExitIsReportedWhenTheColliderInsideGoesAway) {
    enum class How { Disable, Deactivate, Destroy };
    for (How how : {How::Disable, How::Deactivate, How::Destroy}) {
        Engine engine;
        GameObject* zone = MakeBox(engine, "Zone", {0, 1, 0}, {4, 4, 4});
        zone->GetComponent<Collider>()->isTrigger = true;
        auto* probe = zone->AddComponent<PhysicsProbe>();
        CharacterController* cc = MakeCharacter(engine, {0, 0, 0});
        engine.RunFrames(3, 0.02f);
        ASSERT_EQ(probe->Changes(), (std::vector<std::string>{"enter:Player"}));
        switch (how) {
            case How::Disable: cc->SetEnabled(false); break;
            case How::Deactivate: cc->gameObject().SetActive(false); break;
            case How::Destroy: engine.Destroy(&cc->gameObject()); break;
        }
        engine.RunFrames(3, 0.02f);
        // However the collider goes away, the zone gets one exit and no more.
        EXPECT_EQ(probe->Changes(), (std::vector<std::string>{"enter:Player", "exit:Player"})) << int(how);
        if (how == How::Disable) {
            // Enabling it again inside the zone counts as a new enter.
            cc->SetEnabled(true);
            engine.RunFrames(2, 0.02f);
            EXPECT_EQ(probe->Count("enter"), 2) << "back inside";
        }
    }
}

TEST(PhysicsCharacter, TriggersMeetKinematicBodiesAndOtherTriggers) {
    Engine engine;
    GameObject* zone = MakeBox(engine, "Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->isTrigger = true;
    auto* probe = zone->AddComponent<PhysicsProbe>();
    probe->SetEnabled(false);   // physics callbacks reach disabled behaviours too
    GameObject* door = MakeBox(engine, "DoorAI", {10, 0, 0}, {1, 1, 1});
    door->GetComponent<Collider>()->isTrigger = true;
    GameObject* cart = MakeBox(engine, "Cart", {-10, 0, 0}, {1, 1, 1});
    cart->AddComponent<Rigidbody>()->isKinematic = true;
    auto* cartProbe = cart->AddComponent<PhysicsProbe>();
    engine.RunFrames(2, 0.02f);
    EXPECT_TRUE(probe->Changes().empty());
    door->transform().SetPosition({0.5f, 0, 0});
    cart->transform().SetPosition({-0.5f, 0, 0});
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(probe->Count("enter", "DoorAI"), 1);
    EXPECT_EQ(probe->Count("enter", "Cart"), 1);
    EXPECT_EQ(cartProbe->Count("enter", "Zone"), 1);
    Physics::IgnoreLayerCollision(0, 0);
    // Nothing moves now; ignoring the layer pair alone has to end both overlaps.
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(probe->Count("exit"), 2) << "the collision matrix applies to triggers too";
}

TEST(PhysicsCharacter, CrouchingTakesEffectInTheSameFrame) {
    Engine engine;
    MakeBox(engine, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox(engine, "Beam", {0, 1.85f, 3}, {10, 0.5f, 1});   // 1.6 above the floor
    CharacterController* cc = MakeCharacter(engine, {0, 0, 0});
    engine.Frame(0.02f);
    Walk(engine, cc, {0, 0, 1}, 3, 60);
    // The beam's near face is at z = 2.5, and the radius of 0.5 keeps the character's centre at
    // about 2.
    EXPECT_LT(cc->transform().position().z, 2.6f) << "standing, it cannot pass under the beam";
    cc->height = 1.2f;
    // The centre drops to half the new height so that the feet stay at the origin; changing the
    // height alone would leave them 0.4 above it.
    cc->center = {0, 0.6f, 0};
    Walk(engine, cc, {0, 0, 1}, 3, 60);
    EXPECT_GT(cc->transform().position().z, 4) << "crouched, it passes";
}

TEST(PhysicsCharacter, TriggerMovedByHandMeetsStaticColliders) {
    Engine engine;
    MakeBox(engine, "Wall", {0, 0, 0}, {1, 2, 1});
    MakeBox(engine, "OtherWall", {0, 0, 10}, {1, 2, 1});
    GameObject* placed = MakeBox(engine, "Placed", {0, 0, 10.5f}, {1, 1, 1});   // inside a wall from the start
    placed->GetComponent<Collider>()->isTrigger = true;
    auto* placedProbe = placed->AddComponent<PhysicsProbe>();
    GameObject* sweeper = MakeBox(engine, "Sweeper", {5, 0, 0}, {1, 1, 1});
    sweeper->GetComponent<Collider>()->isTrigger = true;
    auto* probe = sweeper->AddComponent<PhysicsProbe>();
    engine.RunFrames(3, 0.02f);
    EXPECT_TRUE(placedProbe->Changes().empty()) << "the static world at rest reports nothing";
    // Setting the transform is the only motion; the sweeper has no body, yet it must report the
    // wall from here on.
    sweeper->transform().SetPosition({0.5f, 0, 0});
    engine.RunFrames(5, 0.02f);   // it stays inside, no longer moving
    EXPECT_EQ(probe->Changes(), (std::vector<std::string>{"enter:Wall"}));
    sweeper->transform().SetPosition({5, 0, 0});
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(probe->Changes(), (std::vector<std::string>{"enter:Wall", "exit:Wall"}));
}

TEST(PhysicsCharacter, DynamicBodiesLandOnTheCharacter) {
    Engine engine;
    CharacterController* cc = MakeCharacter(engine, {0, 0, 0});
    GameObject* ball = engine.CreateObject("Ball");
    ball->transform().SetPosition({0, 4, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    engine.RunFrames(100, 0.02f);
    // The ball, 0.5 in radius, comes to rest on top of a character 2 high.
    EXPECT_NEAR(ball->transform().position().y, 2.5f, 0.1f);
    // It was never given a move, so it neither falls, with no floor below, nor gives way to the
    // ball.
    EXPECT_EQ(cc->transform().position(), Vec3(0));
}

}  // namespace
}  // namespace eng::test
