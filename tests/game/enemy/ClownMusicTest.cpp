// The score's state from what the clown is doing, with the slack that keeps a clown pacing at
// the edge of "near" from flipping it.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "game/enemy/ClownMusic.h"

using namespace eng;

namespace {

TEST(ClownMusic, StateFollowsTheClown) {
    Engine engine;
    auto* m = engine.CreateObject("Music")->AddComponent<ClownMusic>();
    using S = ClownMusic::State;
    struct Case {
        bool clown, hunting, striking;
        float distance;
        S want;
    };
    const float near = m->TensionDistance;
    for (Case c : {Case{false, false, false, 1, S::Explore}, Case{true, false, false, near + 5, S::Explore},
                   Case{true, false, false, near - 1, S::Tension}, Case{true, true, false, near + 50, S::Chase},
                   Case{true, true, true, 1, S::Death}, Case{false, false, true, 1, S::Death}}) {
        EXPECT_EQ(m->StateFor(c.clown, c.hunting, c.striking, c.distance), c.want)
            << c.clown << c.hunting << c.striking << " at " << c.distance;
    }
    EXPECT_STREQ(ClownMusic::Name(S::Tension), "tension");
}

TEST(ClownMusic, StartsEveryLoopWithOnlyExploreHeard) {
    LogCapture log;
    Engine engine;
    std::vector<float> hum(22050, 0.1f);
    auto clip = AudioClipRef("hum", AudioClip::Create("hum", 1, 22050, hum));
    GameObject* root = engine.CreateObject("Music");
    auto* m = root->AddComponent<ClownMusic>();
    auto source = [&](const char* name) {
        auto* s = engine.CreateObject(name)->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    };
    AudioSource* explore = source("Explore");
    AudioSource* chase = source("Chase");
    m->Explore = explore;
    m->Chase = chase;
    engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(log.Contains("Music: explore"));
    EXPECT_TRUE(explore->isPlaying() && explore->loop);
    EXPECT_NEAR(explore->volume, m->ExploreVolume, 1e-4);
    EXPECT_EQ(chase->volume, 0);
    EXPECT_EQ(m->state(), ClownMusic::State::Explore) << "no clown: nothing to fear";
}

}  // namespace
