// The chainsaw prop: its sounds and their timing, putting it away and back, toggling.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/enemy/ChainSaw.h"
#include "tests/game/enemy/EnemyWorld.h"

using namespace eng;

namespace {

struct Saw : enemytest::World {
    Ref<ChainSaw> saw;
    AudioSource *start = nullptr, *loop = nullptr, *stop = nullptr;

    void SetUp() override {
        World::SetUp();
        // The three sources sit under a separate Sound object, not under the prop, so hiding the
        // prop does not deactivate them.
        Load(R"(
  - name: Chainsaw
    components:
      - Animator: {controller: chainsaw}
      - ChainSaw: {ChainSawStartAudio: Sound/Start, ChainSawLoopAudio: Sound/Loop, ChainSawStopAudio: Sound/Stop}
  - name: Sound
    children:
      - name: Start
        components:
          - AudioSource: {clip: chainsaw_start, playOnAwake: false}
      - name: Loop
        components:
          - AudioSource: {clip: chainsaw_loop, loop: true, playOnAwake: false}
      - name: Stop
        components:
          - AudioSource: {clip: chainsaw_stop, playOnAwake: false}
)",
             "{}");
        saw = On<ChainSaw>("Chainsaw");
        start = On<AudioSource>("Sound/Start");
        loop = On<AudioSource>("Sound/Loop");
        stop = On<AudioSource>("Sound/Stop");
        // A first frame lets the components start before a test switches the saw.
        Frames(1);
    }
    // Also false when no animator is bound, so a failed binding shows up as a failed check instead
    // of a crash.
    bool AnimatorOn() { return saw->SawAnimator && saw->SawAnimator->GetBool("On"); }
};

TEST_F(Saw, OnStartsTheRunningSoundASecondLater) {
    saw->On();
    EXPECT_TRUE(log.Contains("Turning On"));
    EXPECT_TRUE(saw->isOn);
    EXPECT_TRUE(AnimatorOn()) << "the prop's own animator, bound before the first frame";
    EXPECT_TRUE(start->isPlaying());
    // 0.96 s and then 1.04 s bracket the one second delay; the stop below is bracketed the same
    // way with 0.46 s and 0.54 s around half a second.
    Run(0.96f);
    EXPECT_FALSE(loop->isPlaying());
    Run(0.08f);
    EXPECT_TRUE(loop->isPlaying());
    saw->Off();
    EXPECT_TRUE(log.Contains("Turning Off 3"));
    EXPECT_FALSE(saw->isOn);
    EXPECT_FALSE(AnimatorOn());
    EXPECT_TRUE(stop->isPlaying());
    Run(0.46f);
    EXPECT_TRUE(loop->isPlaying()) << "the running sound dies half a second after the stop";
    Run(0.08f);
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(Saw, OffAndOnWithinASecondRunsFromTheLastOn) {
    saw->On();
    Run(0.4f);
    saw->Off();
    Run(0.3f);
    saw->On();   // 0.7 s after the first On
    // Now at 1.1 s, past the 1 s at which the first On was due to start the loop. The second On
    // came at 0.7 s, so its loop is due at 1.7 s; the next checks fall at 1.66 s and 1.74 s.
    Run(0.4f);
    EXPECT_FALSE(loop->isPlaying()) << "the first On's running sound was cancelled with the Off";
    Run(0.56f);
    EXPECT_FALSE(loop->isPlaying());
    Run(0.08f);
    EXPECT_TRUE(loop->isPlaying()) << "a second after the last On";
    EXPECT_EQ(log.Count("Turning On"), 2);
}

TEST_F(Saw, PutAwayItPlaysTheStopSoundAndIgnoresOnAndOff) {
    saw->On();
    // Long enough for the running sound to have started, so the saw is put away while fully on.
    Run(1.1f);
    saw->Disable();
    EXPECT_TRUE(stop->isPlaying()) << "the stop sound is heard although the prop is hidden";
    EXPECT_FALSE(Find("Chainsaw")) << "hidden";
    EXPECT_TRUE(saw->isDisabled);
    EXPECT_FALSE(saw->isOn);
    // Removes the "Turning On" of the first call, which would hide whether the ignored calls
    // logged anything.
    Log::Clear();
    saw->On();
    saw->Off();
    EXPECT_FALSE(log.Contains("Turning On"));
    EXPECT_FALSE(log.Contains("Turning Off 3"));
    EXPECT_FALSE(saw->isOn);
    saw->ToggleChainSaw();
    EXPECT_TRUE(saw->isOn) << "a put-away saw only inverts the flag";
    EXPECT_FALSE(log.Contains("Turning On"));
    // Undoes the flag that the toggle inverted, so that the saw comes back from a known off state.
    saw->isOn = false;
    saw->ReEnable();
    EXPECT_TRUE(Find("Chainsaw"));
    EXPECT_FALSE(saw->isDisabled);
    EXPECT_FALSE(saw->isOn) << "back in the hand, switched off";
    // Being put away leaves no lasting block: once back, the saw accepts On again.
    saw->On();
    EXPECT_TRUE(log.Contains("Turning On"));
}

TEST_F(Saw, ToggleSwitchesEitherWay) {
    saw->ToggleChainSaw();
    EXPECT_TRUE(saw->isOn);
    EXPECT_TRUE(log.Contains("Turning On"));
    saw->ToggleChainSaw();
    EXPECT_FALSE(saw->isOn);
    EXPECT_TRUE(log.Contains("Turning Off 3"));
}

}  // namespace
