/*
 * Builds a small scene of doors and a drawer from text, works them by direct calls and reads back
 * their flags, angles, sounds and log lines. The fixture registers the sound clips, loads the
 * scene and runs one frame, so a test meets components that have already started. Time then moves
 * only when a test calls Run, which lets it stop inside a swing as well as after it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_Drawer.h"
#include "game/inventory/NVX_NormalDoor.h"

using namespace eng;

namespace {

// Door has a sound source, clip names and a handle that rests at 10 degrees rather than zero;
// SilentDoor has neither source nor clips. Barricaded names two planks that come later in the
// text, and both must still be counted.
const char* kScene = R"(
objects:
  - name: Door
    components:
      - AudioSource: {playOnAwake: false}
      - NVX_NormalDoor:
          openRotation: [0, 90, 0]
          closedRotation: [0, 0, 0]
          animationTime: 0.5
          Open: DrOpen
          Close: DrClose
          Unlocked: [DrClick]
          DoorHandle: Door/Handle
          DoorHandleopenRotation: [0, 0, -40]
          DoorHandleAnimationTime: 0.2
    children:
      - name: Handle
        rotation: [0, 0, 10]
  - name: SilentDoor
    components:
      - NVX_NormalDoor: {openRotation: [0, -90, 0], animationTime: 0.5}
  - name: Barricaded
    components:
      - NVX_NormalDoor: {TypeOfSafe: Jammed, Barricades: [Plank1, Plank2]}
  - name: Plank1
  - name: Plank2
  - name: Drawer
    components:
      - AudioSource: {playOnAwake: false}
      - NVX_Drawer:
          TypeOfSafe: Locked
          openPosition: [0, 0, 0.5]
          closedPosition: [0, 0, 0]
          animationTime: 0.5
          Open: DrOpen
          Close: DrClose
          Unlocked: [DrClick]
)";

struct Doors : ::testing::Test {
    LogCapture log;
    Engine engine;
    void SetUp() override {
        // The clips are added before the scene is loaded, since the scene refers to them by name.
        for (const char* n : {"DrOpen", "DrClose", "DrClick"})
            Assets::Add(AudioClip::kAssetKind, n, AudioClip::Create(n, 1, 8000, std::vector<float>(800, 0.2f)));
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Doors")) << log.Dump();
        engine.Frame(1 / 60.f);
    }
    // Rounds to whole frames of 1/60 s: 0.4 s gives 24 frames and 0.15 s gives 9.
    void Run(float s) { engine.RunFrames(int(s * 60 + 0.5f), 1 / 60.f); }
    NVX_NormalDoor* Door(const char* name) { return Find(name)->GetComponent<NVX_NormalDoor>(); }
    // Names of the one-shots on the object's source, in the source's order. The object must have
    // an AudioSource, or the call goes through null.
    std::vector<std::string> Played(const char* name) {
        std::vector<std::string> out;
        for (auto& v : Find(name)->GetComponent<AudioSource>()->oneShots()) out.push_back(v.clip->name);
        return out;
    }
    // Reads a turn of -90 as 270.
    static float Yaw(const char* name) { return Find(name)->transform().localEulerAngles().y; }
};

TEST_F(Doors, OnlyALockedDoorUnlocksWithItsClick) {
    struct Case {
        SafeMode before, after;
        bool clicks;
    };
    for (Case c : {Case{SafeMode::Open, SafeMode::Open, false}, Case{SafeMode::Jammed, SafeMode::Jammed, false},
                   Case{SafeMode::Locked, SafeMode::Open, true}}) {
        // Loads the scene again, so that each case starts with a fresh door and no sounds from the
        // case before.
        SetUp();
        NVX_NormalDoor* d = Door("Door");
        d->TypeOfSafe = c.before;
        d->UnlockDoor();
        EXPECT_EQ(d->TypeOfSafe, c.after) << int(c.before);
        EXPECT_EQ(Played("Door"), c.clicks ? std::vector<std::string>{"DrClick"} : std::vector<std::string>{}) << int(c.before);
    }
}

// The swing takes 0.5 s: after 24 frames (0.4 s) it is still under way, and 9 more bring it to
// 0.55 s, past the end. The lock is left to the caller, because PerformAction moves a locked door
// too.
TEST_F(Doors, PerformActionSwingsALockedDoorOpenAndBack) {
    NVX_NormalDoor* d = Door("Door");
    d->TypeOfSafe = SafeMode::Locked;
    d->PerformAction();
    EXPECT_TRUE(d->isOpen);
    EXPECT_TRUE(d->performing);
    EXPECT_EQ(d->TypeOfSafe, SafeMode::Locked) << "the action does not unlock";
    EXPECT_EQ(Played("Door"), std::vector<std::string>{"DrOpen"});
    Run(0.4f);
    EXPECT_TRUE(d->performing);
    Run(0.15f);
    EXPECT_FALSE(d->performing);
    EXPECT_NEAR(Yaw("Door"), 90, 1e-3f);
    d->PerformAction();
    EXPECT_FALSE(d->isOpen);
    EXPECT_EQ(Played("Door").back(), "DrClose");
    Run(0.6f);
    // Taken from the rotation itself: with Yaw, a remainder just below zero would read near 360
    // and miss the tolerance.
    EXPECT_NEAR(math::EulerAngles(Find("Door")->transform().localRotation()).y, 0, 1e-3f);
}

// The handle needs 0.2 s for each way. The first 15 frames (0.25 s) take it past the turning
// point, and 15 more (0.5 s in all) past the end of the way back, to its own 10 degrees and not to
// zero.
TEST_F(Doors, TheHandleTurnsAndComesBackToWhereItStarted) {
    Door("Door")->PerformAction();
    EXPECT_TRUE(log.Contains("Rotation Start"));
    EXPECT_FALSE(log.Contains("Geting Back To Original"));
    EXPECT_NEAR(Door("Door")->DoorHandleOriginalRotation.z, 10, 1e-3f) << "captured before the first frame";
    Run(0.25f);
    EXPECT_TRUE(log.Contains("Geting Back To Original"));
    Run(0.25f);
    EXPECT_NEAR(Find("Door/Handle")->transform().localEulerAngles().z, 10, 1e-3f);
}

TEST_F(Doors, ADoorWithoutASoundStillMoves) {
    Door("SilentDoor")->PerformAction();
    Run(0.6f);
    EXPECT_TRUE(Door("SilentDoor")->isOpen);
    EXPECT_NEAR(Yaw("SilentDoor"), 270, 1e-3f);
    EXPECT_EQ(log.Errors(), 0);
}

// The count follows the planks as they are destroyed, 2, 1, 0, and the lock changes only at 0. The
// frames after each Destroy let the removal take effect and the door notice it.
TEST_F(Doors, AJammedDoorOpensWhenItsLastBarricadeIsGone) {
    NVX_NormalDoor* d = Door("Barricaded");
    EXPECT_EQ(d->barricadesValue, 2);
    Destroy(Find("Plank1"));
    Run(0.1f);
    EXPECT_EQ(d->barricadesValue, 1);
    EXPECT_EQ(d->TypeOfSafe, SafeMode::Jammed);
    Destroy(Find("Plank2"));
    Run(0.1f);
    EXPECT_EQ(d->barricadesValue, 0);
    EXPECT_EQ(d->TypeOfSafe, SafeMode::Open);
    EXPECT_FALSE(d->isOpen) << "unjammed, not opened";
}

TEST_F(Doors, ADrawerUnlocksLikeADoorAndSlides) {
    auto* drawer = Find("Drawer")->GetComponent<NVX_Drawer>();
    drawer->UnlockDoor();
    EXPECT_EQ(drawer->TypeOfSafe, SafeMode::Open);
    drawer->PerformAction();
    EXPECT_TRUE(drawer->isOpen);
    EXPECT_TRUE(drawer->performing);
    // The click comes from UnlockDoor and the second sound from PerformAction, so the order of the
    // two calls is checked as well.
    EXPECT_EQ(Played("Drawer"), (std::vector<std::string>{"DrClick", "DrOpen"}));
    Run(0.6f);
    EXPECT_FALSE(drawer->performing);
    EXPECT_NEAR(Find("Drawer")->transform().localPosition().z, 0.5f, 1e-4f);
}

}  // namespace
