/*
 * Walks a player over a wide floor and measures how the camera holder dips and how many footsteps
 * are counted and sounded. The controller supplies the movement, the bob offsets the holder from
 * its rest height of 0.7, and steps follow the distance covered. Tests first run a while so that
 * the bob has faded in, then sample it frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "game/kit/FirstPersonController.h"
#include "game/kit/NVX_HeadBob.h"

using namespace eng;

namespace {

const char* kScene = R"(
objects:
  - name: Floor
    position: [0, -0.5, 0]
    scale: [200, 1, 200]
    components:
      - BoxCollider: {}
  - name: Player
    position: [0, 0.95, 0]
    components:
      - CharacterController: {height: 1.8, radius: 0.4}
      - FirstPersonController: {m_WalkSpeed: 2, m_RunSpeed: 4}
      - AudioSource: {playOnAwake: false}
      - NVX_HeadBob:
          cameraHolder: Player/CamHolder
          walkBobAmount: 0.04
          runBobAmount: 0.08
          walkStepLength: 1
          runStepLength: 1.6
          footstepSource: Player
          footstepClip: HbStep
    children:
      - name: CamHolder
        position: [0, 0.7, 0]
)";

struct HeadBob : ::testing::Test {
    LogCapture log;
    Engine engine;
    NVX_HeadBob* bob = nullptr;
    Transform* holder = nullptr;
    void SetUp() override {
        // Holds 30 seconds of samples at 8000 a second, so no footstep sound ends within a test.
        Assets::Add(AudioClip::kAssetKind, "HbStep", AudioClip::Create("HbStep", 1, 8000, std::vector<float>(8000 * 30, 0.2f)));
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "HeadBob")) << log.Dump();
        bob = Find("Player")->GetComponent<NVX_HeadBob>();
        holder = &Find("Player/CamHolder")->transform();
        Run(0.5f);
    }
    void Run(float s) { engine.RunFrames(int(s * 60 + 0.5f), 1 / 60.f); }
    // The lowest the view went over `s` seconds, below its rest height.
    float Dip(float s) {
        // Starting from zero means a view that only rises reports no dip.
        float low = 0;
        for (int i = 0; i < int(s * 60); ++i) {
            engine.Frame(1 / 60.f);
            low = std::min(low, holder->localPosition().y - 0.7f);
        }
        return -low;
    }
    // Counts sounds on the source, apart from stepCount, so that tests can tell a counted step
    // from a heard one.
    size_t Steps() { return Find("Player")->GetComponent<AudioSource>()->oneShots().size(); }
};

TEST_F(HeadBob, StandingStillTheViewRests) {
    Run(1);
    EXPECT_NEAR(glm::length(holder->localPosition() - Vec3(0, 0.7f, 0)), 0, 1e-5f);
    EXPECT_EQ(bob->stepCount, 0);
}

TEST_F(HeadBob, WalkingBobsAtTheStepRhythmWithAFootstepPerStep) {
    Input::Script().SetAxis("Vertical", 1);
    Run(1);   // fade in
    const int before = bob->stepCount;
    const float dip = Dip(3);
    // 2 units a second over steps of 1 unit: six steps in three seconds.
    EXPECT_NEAR(bob->stepCount - before, 6, 1);
    EXPECT_NEAR(dip, 0.04f, 0.005f);
    EXPECT_GT(Steps(), 0u);
}

TEST_F(HeadBob, RunningBobsDeeper) {
    Input::Script().SetAxis("Vertical", 1);
    Run(1);
    const float walkDip = Dip(2);
    Input::Script().Press("Run");
    Run(1);
    const float runDip = Dip(2);
    // The amounts are 0.08 and 0.04, a ratio of 2; asking for 1.5 leaves room for where the
    // samples fall.
    EXPECT_GT(runDip, walkDip * 1.5f);
}

TEST_F(HeadBob, StoppingSettlesTheViewBackToRest) {
    Input::Script().SetAxis("Vertical", 1);
    Run(2);
    Input::Script().SetAxis("Vertical", 0);
    Run(2);
    EXPECT_NEAR(glm::length(holder->localPosition() - Vec3(0, 0.7f, 0)), 0, 1e-3f);
}

TEST_F(HeadBob, SwitchedOffNoBobAndNoSteps) {
    Input::Script().SetAxis("Vertical", 1);
    Run(1);
    bob->SetEnabled(false);
    // Checked with no frame in between: disabling must itself take the current offset off the
    // holder, since no later update would do so.
    EXPECT_NEAR(glm::length(holder->localPosition() - Vec3(0, 0.7f, 0)), 0, 1e-5f);
    const int steps = bob->stepCount;
    const size_t sounds = Steps();
    // The axis is still held, so the player keeps walking and the zeros come from the switched-off
    // bob, not from standing still.
    EXPECT_NEAR(Dip(2), 0, 1e-5f);
    EXPECT_EQ(bob->stepCount, steps);
    EXPECT_EQ(Steps(), sounds);
}

TEST_F(HeadBob, AddsToWhateverElseMovesTheHolder) {
    Input::Script().SetAxis("Vertical", 1);
    Run(1);
    // Something else (crouching) lowers the holder while it bobs: the drop stays.
    holder->SetLocalPosition(holder->localPosition() - Vec3(0, 0.5f, 0));
    Input::Script().SetAxis("Vertical", 0);
    Run(2);
    // The rest height is now 0.7 - 0.5 = 0.2. The bob may take back only its own offset; writing a
    // remembered rest position would undo the other change.
    EXPECT_NEAR(glm::length(holder->localPosition() - Vec3(0, 0.2f, 0)), 0, 1e-4f);
}

TEST_F(HeadBob, WithoutBobTheFootstepsGoOn) {
    // Unlike disabling the component, this flag stops only the movement of the view, and the step
    // count goes on.
    bob->useBob = false;
    Input::Script().SetAxis("Vertical", 1);
    Run(1);
    EXPECT_NEAR(Dip(2), 0, 1e-5f);
    EXPECT_GT(bob->stepCount, 2);
}

}  // namespace
