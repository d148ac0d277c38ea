/*
 * Knocks a target down and follows it on the frame clock until it can be hit again. The object is
 * built while inactive, then activated, and a first frame lets the target find its collider and
 * clip player before TakeDown runs.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_ShootingTarget.h"

using namespace eng;

namespace {

// Both keys turn the board about x, half a second apart, which fixes how long the rise lasts.
std::shared_ptr<AnimationClip> Tilt(const char* name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->AddCurve("Board", CurveProperty::Rotation, {{0, Vec3(from, 0, 0)}, {0.5f, Vec3(to, 0, 0)}});
    return clip;
}

TEST(ShootingTarget, AHitTargetFallsAndIsHittableAgainOnlyOnceItHasRisen) {
    LogCapture log;
    Engine engine;
    GameObject* target = engine.CreateObject("Target");
    target->SetActive(false);
    auto* anims = target->AddComponent<ClipPlayer>();
    anims->playAutomatically = false;
    anims->AddClip(Tilt("TargetDown", 0, 90), "TargetDown");
    anims->AddClip(Tilt("TargetUp", 90, 0), "TargetUp");
    auto* board = engine.CreateObject("Board", target)->AddComponent<BoxCollider>();
    auto* t = target->AddComponent<NVX_ShootingTarget>();
    target->SetActive(true);
    engine.Frame(1 / 60.f);
    ASSERT_EQ(t->targetCollider.get(), board);
    ASSERT_EQ(t->targetAnims.get(), anims);

    t->TakeDown();
    EXPECT_FALSE(board->enabled());
    EXPECT_TRUE(anims->IsPlaying("TargetDown"));
    engine.RunFrames(178, 1 / 60.f);   // just short of restoreTime (3 s)
    EXPECT_FALSE(anims->IsPlaying("TargetUp"));
    engine.RunFrames(4, 1 / 60.f);
    EXPECT_TRUE(anims->IsPlaying("TargetUp"));
    EXPECT_FALSE(board->enabled()) << "still rising";
    // 214 frames have now passed, about 3.57 s: the 3 s wait plus the 0.5 s rise, with a little
    // slack.
    engine.RunFrames(32, 1 / 60.f);
    EXPECT_TRUE(board->enabled());
}

}  // namespace
