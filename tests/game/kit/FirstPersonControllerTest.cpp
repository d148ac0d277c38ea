/*
 * Drives a first-person controller with scripted input over a small collider scene and checks
 * where the body ends up, how fast it moved and what state it reports. The fixture loads the
 * scene, caches the player's components and lets the capsule settle before a test begins. Tests
 * then set axes or buttons, run a stretch of frames at 60 a second and compare positions. Table
 * tests call SetUp again for each case, which reloads the scene and refreshes the cached pointers.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "game/kit/FirstPersonController.h"

using namespace eng;

namespace {

// A floor, a wall across +Z at z = 4 and a low beam over the far corner at x = -6.
const char* kScene = R"(
objects:
  - name: Floor
    position: [0, -0.5, 0]
    scale: [40, 1, 40]
    components:
      - BoxCollider: {}
  - name: Wall
    position: [0, 1.5, 4.25]
    scale: [40, 3, 0.5]
    components:
      - BoxCollider: {}
  - name: Beam
    position: [-6, 1.45, 0]
    scale: [2, 0.3, 2]
    components:
      - BoxCollider: {}
  - name: Player
    tag: Player
    position: [0, 0.95, 0]
    components:
      - CharacterController: {height: 1.8, radius: 0.4}
      - FirstPersonController:
          m_Camera: Player/Head
          m_WalkSpeed: 2
          m_RunSpeed: 4
          m_CrouchSpeed: 1
          m_CrouchHeight: 1.1
    children:
      - name: Head
        position: [0, 0.7, 0]
)";

struct Controller : ::testing::Test {
    LogCapture log;
    Engine engine;
    GameObject* player = nullptr;
    FirstPersonController* fpc = nullptr;
    CharacterController* cc = nullptr;

    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Controller")) << log.Dump();
        player = Find("Player");
        fpc = player->GetComponent<FirstPersonController>();
        cc = player->GetComponent<CharacterController>();
        // The player starts at y = 0.95 with a half height of 0.9, so with the capsule centred on
        // the object the feet begin 0.05 above the floor and need a moment to land.
        Run(0.5f);   // settle on the floor
    }
    // Rounds to the nearest whole frame, as plain truncation would drop one whenever the product
    // falls just under an integer; 0.5 s gives 30 frames.
    void Run(float seconds) { engine.RunFrames(int(seconds * 60 + 0.5f), 1 / 60.f); }
    Vec3 Pos() const { return player->transform().position(); }
    // Taken from the capsule's centre and height rather than a fixed offset, so it stays right
    // while crouching changes the capsule.
    float Feet() const { return Pos().y + cc->center.y - cc->height / 2; }
};

TEST_F(Controller, SettlesOnTheFloorAndStandsStill) {
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(), 0, 0.02f);
    Vec3 before = Pos();
    Run(1);
    EXPECT_EQ(cc->velocity(), Vec3(0));
    EXPECT_NEAR(glm::length(Pos() - before), 0, 1e-4f);
    EXPECT_FALSE(fpc->isWalking);
}

TEST_F(Controller, WalksWhereTheBodyFacesWithTheMoveAxes) {
    struct Case {
        float yaw, horizontal, vertical;
        Vec3 direction;
    };
    // A yaw of 90 turns forward from +Z to +X. One second at walk speed 2 covers 2 units, which
    // stops well short of the wall.
    for (Case c : {Case{0, 0, 1, {0, 0, 1}}, Case{90, 0, 1, {1, 0, 0}}, Case{0, 1, 0, {1, 0, 0}},
                   Case{180, 0, 1, {0, 0, -1}}, Case{0, -1, 0, {-1, 0, 0}}}) {
        SetUp();
        player->transform().SetEulerAngles({0, c.yaw, 0});
        Input::Script().SetAxis("Horizontal", c.horizontal);
        Input::Script().SetAxis("Vertical", c.vertical);
        Vec3 start = Pos();
        Run(1);
        Vec3 moved = Pos() - start;
        EXPECT_NEAR(moved.x, c.direction.x * 2, 0.1f) << "yaw " << c.yaw;
        EXPECT_NEAR(moved.z, c.direction.z * 2, 0.1f) << "yaw " << c.yaw;
        EXPECT_NEAR(moved.y, 0, 0.02f);
        EXPECT_TRUE(fpc->isWalking);
        EXPECT_GT(glm::length(cc->velocity()), 1.5f);
        // Without this the held axes would carry over into the next SetUp, and the player would
        // walk off while it should be settling.
        Input::Script().Reset();
    }
}

TEST_F(Controller, SlidesAlongAWallInsteadOfStopping) {
    player->transform().SetPosition({0, Pos().y, 3});
    Input::Script().SetAxis("Horizontal", 1);
    Input::Script().SetAxis("Vertical", 1);
    Run(2);
    // Pressed into the wall (its face at z = 4) it keeps going sideways.
    EXPECT_LT(Pos().z, 4 - cc->radius + 0.01f);
    EXPECT_GT(Pos().z, 3.5f);
    // Even with the diagonal input scaled to unit length, the sideways share is 2 / 1.41, about
    // 1.4 a second or 2.8 units in two seconds, so 2 leaves some margin.
    EXPECT_GT(Pos().x, 2.0f);
}

TEST_F(Controller, RunsOnlyWithRunHeldAndAllowed) {
    struct Case {
        bool runHeld, canRun;
        bool running;
        float speed;
    };
    // In the third case isRunning is true although the speed stays at 2: the flag follows the held
    // button, and CanRun limits only the speed.
    for (Case c : {Case{false, true, false, 2}, Case{true, true, true, 4}, Case{true, false, true, 2}}) {
        SetUp();
        fpc->CanRun = c.canRun;
        if (c.runHeld) Input::Script().Press("Run");
        Input::Script().SetAxis("Vertical", 1);
        float z = Pos().z;
        Run(0.5f);
        EXPECT_EQ(fpc->isRunning, c.running) << c.runHeld << c.canRun;
        EXPECT_NEAR((Pos().z - z) / 0.5f, c.speed, 0.25f) << c.runHeld << c.canRun;
        Input::Script().Reset();
    }
}

// Backward input with the button held must neither raise the flag nor change the speed from the
// walking 2.
TEST_F(Controller, RunningNeedsForwardMovement) {
    Input::Script().Press("Run");
    Input::Script().SetAxis("Vertical", -1);
    Run(0.5f);
    EXPECT_FALSE(fpc->isRunning);
    EXPECT_NEAR(fpc->CurrentSpeed(), 2, 1e-5f);
}

TEST_F(Controller, CrouchLowersTheCapsuleFromTheTopAndTheView) {
    const float feet = Feet();
    Input::Script().Tap("Crouch");
    Run(1);
    EXPECT_TRUE(fpc->isCrouching);
    // The capsule loses 1.8 - 1.1 = 0.7 of height. Shrinking it about its middle would lift the
    // feet by 0.35, so the centre has to drop as well; the head comes down by the full 0.7.
    EXPECT_FLOAT_EQ(cc->height, 1.1f);
    EXPECT_NEAR(Feet(), feet, 0.02f);
    EXPECT_NEAR(Find("Player/Head")->transform().localPosition().y, 0.7f - 0.7f, 0.02f);

    Input::Script().SetAxis("Vertical", 1);
    float z = Pos().z;
    Run(0.5f);
    EXPECT_NEAR((Pos().z - z) / 0.5f, 1, 0.1f);   // crouched, it creeps
    Input::Script().SetAxis("Vertical", 0);

    // The button toggles, so a second tap stands him up, and the capsule, feet and head must all
    // return to their first values.
    Input::Script().Tap("Crouch");
    Run(1);
    EXPECT_FALSE(fpc->isCrouching);
    EXPECT_FLOAT_EQ(cc->height, 1.8f);
    EXPECT_NEAR(Feet(), feet, 0.02f);
    EXPECT_NEAR(Find("Player/Head")->transform().localPosition().y, 0.7f, 0.02f);
}

TEST_F(Controller, StaysCrouchedUnderALowBeam) {
    // He crouches before being moved because the beam's underside is at 1.45 - 0.15 = 1.3: a
    // capsule of 1.1 fits below it, one of 1.8 would start inside it.
    fpc->Crouch();
    player->transform().SetPosition({-6, Pos().y, 0});
    Run(0.2f);
    EXPECT_FALSE(fpc->CanStandUp());
    Input::Script().Tap("Crouch");
    Run(0.2f);
    // The tap is refused rather than remembered: once he is clear of the beam, standing up takes a
    // new tap.
    EXPECT_TRUE(fpc->isCrouching);
    EXPECT_FLOAT_EQ(cc->height, 1.1f);

    // Out from under it, he stands.
    player->transform().SetPosition({0, Pos().y, 0});
    Run(0.2f);
    Input::Script().Tap("Crouch");
    Run(0.2f);
    EXPECT_FALSE(fpc->isCrouching);
}

TEST_F(Controller, FallsUnderGravityAndLandsOnTheFloor) {
    player->transform().SetPosition({0, 5, 0});
    Run(0.2f);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->velocity().y, -1);
    Run(1.5f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(), 0, 0.02f);
}

TEST_F(Controller, ALongDropHurtsAShortOneDoesNot) {
    struct Case {
        float dropFrom;   // feet above the floor
        float damage;
    };
    // The expected damage counts 4 units of the fall as free: a drop of 3 costs nothing, while 7
    // costs (7 - 4) * 10 = 30.
    for (Case c : {Case{3, 0}, Case{7, (7 - 4) * 10.0f}}) {
        SetUp();
        auto* health = player->AddComponent<NVX_PlayerHealth>();
        health->useFallingDamage = true;
        health->FallingDamageMultiplier = 10;
        // Raised from the settled position, so dropFrom is the true height of the feet above the
        // floor.
        player->transform().SetPosition({0, Pos().y + c.dropFrom, 0});
        Run(2);
        EXPECT_NEAR(Feet(), 0, 0.02f);
        EXPECT_NEAR(100 - health->Health, c.damage, 0.3f) << c.dropFrom;
    }
}

TEST_F(Controller, JumpsOnlyFromTheGround) {
    Input::Script().Tap("Jump");
    Run(0.2f);
    EXPECT_GT(Feet(), 0.4f);
    float peakSoFar = Feet();
    Input::Script().Tap("Jump");   // in the air: no second jump
    Run(0.2f);
    // The first jump may still be rising when peakSoFar is read, so 0.3 is allowed for the rest of
    // it.
    EXPECT_LT(Feet(), peakSoFar + 0.3f);
    Run(1.5f);
    EXPECT_NEAR(Feet(), 0, 0.02f);
}

TEST_F(Controller, ClimbsOnALadderWithoutGravity) {
    // Setting the flag directly stands in for touching a ladder. The vertical axis then moves the
    // body up instead of forward, which is why z must not change.
    fpc->m_onLadder = true;
    Input::Script().SetAxis("Vertical", 1);
    float y = Pos().y;
    Run(1);
    EXPECT_NEAR(Pos().y - y, fpc->m_LadderSpeed, 0.1f);
    EXPECT_NEAR(Pos().z, 0, 1e-3f);
    Input::Script().SetAxis("Vertical", 0);
    y = Pos().y;
    Run(1);
    EXPECT_NEAR(Pos().y, y, 1e-3f);   // holds on
}

TEST_F(Controller, NonNumberInputIsIgnored) {
    // A NaN that reached the position would stay there, since further sums with it are NaN too;
    // the input has to be dropped before it is used.
    Input::Script().SetAxis("Vertical", std::nanf(""));
    Run(0.5f);
    EXPECT_TRUE(math::Finite(Pos()));
    EXPECT_NEAR(Pos().z, 0, 1e-3f);
}

}  // namespace
