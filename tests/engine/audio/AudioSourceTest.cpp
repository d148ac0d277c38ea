/*
 * Drives a source through play, pause, stop and volume changes and reads the result from two
 * places: the source's clock and the voices that AudioSystem::Mix() returns. The clock moves as
 * the engine runs frames, mostly 0.125 s long, so durations are counted in frames rather than
 * measured. A source's own clip and its one-shots are separate voices, and the source reports
 * playing while a one-shot sounds even if its clip does not. The last test sets sources up from
 * scene text instead of the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

// The sample count is seconds times rate, so 0.5 s at 8000 Hz gives 4000 samples and a length that
// fills whole 0.125 s frames.
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 8000) {
    std::vector<float> d(size_t(seconds * float(rate)));
    for (size_t i = 0; i < d.size(); ++i) d[i] = 0.5f * std::sin(float(i) * 0.3f);
    return AudioClip::Create("tone", 1, rate, std::move(d));
}

struct AudioFixture : ::testing::Test {
    LogCapture log;
    Engine engine;
    AudioSource* source = nullptr;
    void SetUp() override {
        source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = AudioClipRef("tone", Tone(1));
    }
    void Frames(int n) { engine.RunFrames(n, 0.125f); }
    int FramesUntilSilent() {
        int n = 0;
        // The cap makes a source that never stops fail the frame count instead of hanging the run.
        while (source->isPlaying() && n < 1000) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(AudioFixture, SourcePlaysForExactlyItsClipLengthOverPitch) {
    struct Case {
        float pitch;
        int frames;   // of 0.125 s for a one-second clip
    };
    // One second at pitch 2 lasts 0.5 s, or 4 frames; at pitch 0.5 it lasts 2 s, or 16. The same
    // source is reused, so this also shows that it can be played again after running out.
    for (Case c : {Case{1, 8}, Case{2, 4}, Case{0.5f, 16}}) {
        source->pitch = c.pitch;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesUntilSilent(), c.frames) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(source->time(), 0);
    }
}

TEST_F(AudioFixture, TimeFollowsGameTimeAndHoldsWhenPausedOrTimeStops) {
    source->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frames(2);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    // The time scale is global rather than part of the engine object, so it has to be set back to
    // 1 below or it would carry over into later tests.
    Time::timeScale = 0;
    Frames(2);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    Time::timeScale = 1;
    Frames(1);
    // One frame on top of the 0.25 s held through both the pause and the stopped time.
    EXPECT_FLOAT_EQ(source->time(), 0.375f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioFixture, LoopingSourceWrapsAndKeepsPlaying) {
    source->loop = true;
    source->Play();
    Frames(10);   // 1.25 s of a one-second clip
    EXPECT_TRUE(source->isPlaying());
    // 1.25 s less one pass of 1 s.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioFixture, PlayOneShotSoundsBesideTheClipAtItsOwnVolume) {
    source->volume = 0.5f;
    source->PlayOneShot(Tone(0.5f), 0.4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);   // the source's own clip is not playing
    auto mix = engine.GetSystem<AudioSystem>()->Mix();
    ASSERT_EQ(mix.size(), 1u);
    // The source's volume times the shot's own: 0.5 * 0.4.
    EXPECT_FLOAT_EQ(mix[0].gain, 0.2f);
    source->Play();
    EXPECT_EQ(engine.GetSystem<AudioSystem>()->Mix().size(), 2u);
    Frames(4);   // the half-second shot is over; the clip goes on
    EXPECT_TRUE(source->oneShots().empty());
    EXPECT_TRUE(source->isPlaying());
    // The clip started together with the mix check above, so 4 + 4 frames complete its one second.
    Frames(4);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, DisabledSourceDoesNotPlayAndDisablingStopsIt) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Play on a disabled source starts nothing and leaves a message in the log instead.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

TEST_F(AudioFixture, SpatialBlendAttenuatesWithDistanceFromTheListener) {
    auto* ear = engine.CreateObject("Ear")->AddComponent<AudioListener>();
    ear->transform().SetEulerAngles({0, 90, 0});   // facing +x
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->transform().SetPosition({4, 0, 0});
    source->Play();
    auto mix = engine.GetSystem<AudioSystem>()->Mix();
    ASSERT_EQ(mix.size(), 1u);
    // Gain falls as minDistance over distance: 1 / 4.
    EXPECT_FLOAT_EQ(mix[0].gain, 0.25f);
    // The direction is relative to the listener: a yaw of 90 degrees turns its forward axis from
    // +z to +x, where the source stands, so the source lies along the listener's own z.
    EXPECT_NEAR(mix[0].direction.z, 1, 1e-5f);   // straight ahead of the listener
    source->spatialBlend = 0;
    EXPECT_FLOAT_EQ(engine.GetSystem<AudioSystem>()->Mix()[0].gain, 1);
    source->mute = true;
    // A muted source keeps its voice in the mix at zero gain; indexing the first entry relies on
    // that.
    EXPECT_FLOAT_EQ(engine.GetSystem<AudioSystem>()->Mix()[0].gain, 0);
}

TEST(AudioScene, PlayOnAwakeStartsAContentClipWhenTheSceneLoads) {
    LogCapture log;
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
objects:
  - name: Saw
    components:
      - AudioSource: {clip: chainsaw_loop, loop: true, spatialBlend: 1}
      - AudioSource: {clip: footstep, playOnAwake: false}
)",
                                         "AudioScene"))
        << log.Dump();
    auto sources = Find("Saw")->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // The first source doesn't set playOnAwake and starts anyway, so starting is the default and
    // the second has to opt out.
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    // Three seconds, well past the end of the one-second clip, so it is looping that keeps it
    // playing.
    engine.RunFrames(30, 0.1f);
    EXPECT_TRUE(sources[0]->isPlaying());
}

}  // namespace
