/*
 * Steps an engine in fixed 0.125 s frames and checks what clip playback does to a child object, to
 * the player's clock and to its blend weights. The fixture gives a parent object the player and
 * two clips; the clips find the child by its name and write its local position. One clip moves y
 * and the other holds x at 1, so the position shows which of them is in effect. Frame times add up
 * without rounding because 0.125 is a power of two. The last two tests do without the fixture: one
 * loads content by name, the other hands text straight to the parser.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

// Raises the child "Model" from y = -1 to 0 in 0.5 s.
std::shared_ptr<AnimationClip> Raise(float length = 0.5f) {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Draw";
    c->AddCurve("Model", CurveProperty::Position, {{0, Vec3(0, -1, 0)}, {length, Vec3(0, 0, 0)}});
    return c;
}

std::shared_ptr<AnimationClip> Tilt() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Tilt";
    c->wrapMode = WrapMode::Loop;
    // Both keys hold x = 1, so the pose is the same at any time and the clip's share in a blend
    // can be read straight from x.
    c->AddCurve("Model", CurveProperty::Position, {{0, Vec3(1, 0, 0)}, {1, Vec3(1, 0, 0)}});
    return c;
}

struct ClipFixture : ::testing::Test {
    // Declared before the engine, so it is constructed first and destroyed last and is there for
    // whatever the engine logs in between.
    LogCapture log;
    Engine engine;
    GameObject* weapon = nullptr;
    GameObject* model = nullptr;
    ClipPlayer* player = nullptr;
    void SetUp() override {
        weapon = engine.CreateObject("Weapon");
        // The name has to match the path given to AddCurve, or the clips have nothing to move.
        model = engine.CreateObject("Model", weapon);
        player = weapon->AddComponent<ClipPlayer>();
        player->AddClip(Raise(), "Draw");
        player->AddClip(Tilt(), "Tilt");
    }
    void Frames(int n) { engine.RunFrames(n, 0.125f); }
    Vec3 pos() const { return model->transform().localPosition(); }
};

TEST_F(ClipFixture, KeyframedClipMovesTheChildAndPlaysForExactlyItsLength) {
    ASSERT_TRUE(player->Play("Draw"));
    Frames(1);
    // 0.125 s is a quarter of the 0.5 s clip, so y = -1 + 0.25.
    EXPECT_FLOAT_EQ(pos().y, -0.75f);
    Frames(1);
    EXPECT_FLOAT_EQ(pos().y, -0.5f);
    Frames(1);
    // Three frames make 0.375 s, still short of the end; the fourth reaches 0.5 s and stops the
    // clip.
    EXPECT_TRUE(player->IsPlaying("Draw"));
    Frames(1);   // 0.5 s after the start
    EXPECT_FALSE(player->IsPlaying("Draw"));
    EXPECT_EQ(pos(), Vec3(0));
    Frames(2);
    EXPECT_EQ(pos(), Vec3(0));   // the last pose stays
}

TEST_F(ClipFixture, ClipLengthReadsBackAndAMissingClipIsZeroAndLoggedOnce) {
    EXPECT_FLOAT_EQ(player->GetClipLength("Draw"), 0.5f);
    EXPECT_FLOAT_EQ(player->GetClipLength("Undraw"), 0);
    EXPECT_FLOAT_EQ(player->GetClipLength("Undraw"), 0);
    EXPECT_FALSE(player->Play("Undraw"));
    // Three calls have asked for the missing name by now, two for its length and one to play it,
    // and together they leave a single message.
    EXPECT_EQ(log.Count("no clip named \"Undraw\""), 1) << log.Dump();
}

TEST_F(ClipFixture, PlayDoesNotRestartAPlayingClipButRewindDoes) {
    player->Play("Tilt");
    Frames(3);
    player->Play("Tilt");
    Frames(1);
    // 3 + 1 frames of 0.125 s; had the second Play restarted the clip, this would be 0.125.
    EXPECT_FLOAT_EQ(player->GetTime("Tilt"), 0.5f);
    player->Rewind("Tilt");
    Frames(1);
    EXPECT_FLOAT_EQ(player->GetTime("Tilt"), 0.125f);
}

TEST_F(ClipFixture, PlayStopsTheOthersAndLoopingWrapsForever) {
    player->Play("Draw");
    player->Play("Tilt");
    // The switch takes effect inside Play, before another frame has run.
    EXPECT_FALSE(player->IsPlaying("Draw"));
    Frames(20);   // 2.5 s: the looping clip keeps playing
    EXPECT_TRUE(player->IsPlaying("Tilt"));
    EXPECT_FLOAT_EQ(pos().x, 1);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipFixture, MessagesByNameReachThePlayer) {
    weapon->SendMessage("Play", Value("Draw"), SendOptions::RequireReceiver);
    EXPECT_TRUE(player->IsPlaying("Draw"));
    weapon->SendMessage("Stop", {}, SendOptions::RequireReceiver);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(ClipFixture, PlayerWrapModeMakesAOnceClipLoop) {
    player->wrapMode = WrapMode::Loop;
    player->Play("Draw");
    Frames(6);   // 0.75 s: into the second pass
    EXPECT_TRUE(player->IsPlaying("Draw"));
    // 0.75 s is 0.25 s into the second pass, halfway up from -1.
    EXPECT_FLOAT_EQ(pos().y, -0.5f);
}

TEST_F(ClipFixture, CrossFadeBlendsOverItsLengthThenStopsTheOldClip) {
    // The fade lasts as long as the clip itself, 0.5 s, so a clip that plays once would end on the
    // fade's last frame and the final IsPlaying check would fail.
    player->SetClipWrapMode("Draw", WrapMode::ClampForever);
    player->Play("Tilt");   // x = 1
    Frames(1);
    player->CrossFade("Draw", 0.5f);
    Frames(2);   // a quarter second into the fade: half each
    EXPECT_FLOAT_EQ(player->GetWeight("Draw"), 0.5f);
    EXPECT_FLOAT_EQ(player->GetWeight("Tilt"), 0.5f);
    // Half of x = 1 from the old clip and half of x = 0 from the new one.
    EXPECT_NEAR(pos().x, 0.5f, 1e-5f);
    player->CrossFade("Draw", 0.5f);   // asked again every frame, as weapons do: same pace
    // These two frames finish the first fade. If the repeated call had begun a new one, it would
    // be only halfway here and the old clip would still be playing.
    Frames(2);
    EXPECT_FALSE(player->IsPlaying("Tilt"));
    EXPECT_TRUE(player->IsPlaying("Draw"));
    EXPECT_NEAR(pos().x, 0.0f, 1e-5f);
}

TEST(ClipContent, ShippedClipsLoadAndMoveTheirObjects) {
    LogCapture log;
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
objects:
  - name: Lever
    components:
      - ClipPlayer: {clip: lever_throw, playAutomatically: true}
    children:
      - name: Handle
)",
                                         "ClipContent"))
        << log.Dump();
    auto* player = Find("Lever")->GetComponent<ClipPlayer>();
    float len = player->GetClipLength("lever_throw");
    EXPECT_GT(len, 0);
    // The cast drops a part frame, so one extra frame covers the remainder and another goes past
    // the end: a 0.6 s clip would get 4 + 2 frames, or 0.75 s.
    engine.RunFrames(int(len / 0.125f) + 2, 0.125f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(Find("Lever/Handle")->transform().localEulerAngles().x, 60, 1e-3f);
    std::string error;
    EXPECT_TRUE(Assets::Load(AnimationClip::kAssetKind, "weapon_draw", error)) << error;
}

TEST(ClipContent, BadClipFilesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"curves:\n  - {path: A, property: size, keys: [[0, 1, 1, 1]]}\n", "c.yaml:2: unknown property \"size\" (expected position, rotation or scale)"},   // was "property is ..."
        {"curves:\n  - path: A\n    property: position\n    keys:\n      - [0, 1, 1]\n", "c.yaml:5: a key is [time, x, y, z]"},
        {"curves:\n  - path: A\n    property: scale\n    keys:\n      - [1, 0, 0, 0]\n      - [0.5, 1, 1, 1]\n",
         "c.yaml:6: key times must be ascending"},
        {"wrap: Sometimes\ncurves: []\n", "c.yaml:1: wrap is Once"},
        {"curves: []\nspeed: 2\n", "c.yaml:2: unknown key \"speed\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::Parse(c.text, "c", "c.yaml", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

}  // namespace
