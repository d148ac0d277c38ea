// The score's state from what the clown is doing, with the slack that keeps a clown pacing at
// the edge of "near" from flipping it; the way to the player asked a few times a second at most,
// and not at all while neither moves.
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Engine.h"
#include "game/enemy/ClownMusic.h"
#include "game/enemy/RayofSight.h"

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

TEST(ClownMusic, AsksTheWayAFewTimesASecondAndNotWhileNobodyMoves) {
    LogCapture log;
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Playground")) << log.Dump();
    constexpr float kDt = 1 / 64.0f;
    engine.RunFrames(160, kDt);   // the opening, then the first day
    auto* music = FindObjectOfType<ClownMusic>();
    GameObject* player = Find("Player");
    GameObject* clown = Find("ClownEnemy");
    ASSERT_TRUE(music && player && clown) << log.Dump();
    // The clown stands where it is put and sees nobody: only the score moves.
    if (auto* sight = clown->GetComponent<RayofSight>()) sight->InSightDistance = 0;
    for (Behaviour* b : clown->GetComponents<Behaviour>()) b->SetEnabled(false);
    auto* agent = clown->GetComponent<NavAgent>();
    if (agent) agent->isStopped = true;
    auto place = [&](Vec3 at) {
        if (agent) agent->Warp(at);
        clown->transform().SetPosition(at);
    };
    player->transform().SetPosition({7, 0.905f, 0.4f});   // the kitchen
    place({-8.5f, 0, 12.5f});                             // the bedroom, far along the way
    engine.RunFrames(64, kDt);
    EXPECT_EQ(music->state(), ClownMusic::State::Explore);
    const int still = music->pathQueries();
    engine.RunFrames(128, kDt);
    EXPECT_EQ(music->pathQueries(), still) << "asked the way again while neither moved";

    place({5, 0, 0.4f});   // two metres off, in the kitchen: a jump no walk makes is asked at once
    engine.Frame(kDt);
    EXPECT_EQ(music->state(), ClownMusic::State::Tension) << "a clown close by is heard in the score at once";

    // Walking, it is asked no more than four times a second.
    const int before = music->pathQueries();
    for (int i = 0; i < 128; ++i) {
        place({5 - 3.0f * float(i) / 128, 0, 0.4f});
        engine.Frame(kDt);
    }
    const int asked = music->pathQueries() - before;
    EXPECT_GE(asked, 4);
    EXPECT_LE(asked, int(2 / ClownMusic::kPathEvery) + 1);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

}  // namespace
