/*
 * Runs tweens on a door object frame by frame and checks where it ends and how often its
 * completion call comes. A tween is started with a target, a time and the name of a bound method;
 * the engine's frames move it, and the probe component on the door counts the calls. The last test
 * needs no engine and checks the easing curves by themselves.
 */
#include <gtest/gtest.h>

#include "engine/services/Tween.h"

using namespace eng;

// Counts the completion calls it receives.
class TweenTestDoor : public Behaviour {
    ENG_CLASS(TweenTestDoor, Behaviour)
public:
    int opened = 0, other = 0;
    void Opened() { ++opened; }
    void Other() { ++other; }
    // Starts the next tween from inside the completion call, as a door handle going back does.
    void SwingBack() {
        ++opened;
        Tween::RotateTo(&gameObject(), TweenArgs{.value = {0, 0, 0}, .time = 0.5f, .isLocal = true});
    }
};
ENG_REGISTER(TweenTestDoor)
void TweenTestDoor::Bind(ClassBuilder<TweenTestDoor>& c) {
    // Tweens find their completion method by these names, so the oncomplete strings in the tests
    // must match them exactly.
    c.op("Opened", &TweenTestDoor::Opened).op("Other", &TweenTestDoor::Other).op("SwingBack", &TweenTestDoor::SwingBack);
}

namespace {

struct TweenFixture : ::testing::Test {
    LogCapture log;
    Engine engine;
    GameObject* door = nullptr;
    TweenTestDoor* probe = nullptr;
    void SetUp() override {
        GameObject* frame = engine.CreateObject("Frame");
        // The parent is moved and turned so that local and world values differ; a tween that mixes
        // up the two spaces misses its target.
        frame->transform().SetPosition({3, 0, 0});
        frame->transform().SetEulerAngles({0, 30, 0});
        door = engine.CreateObject("Door", frame);
        probe = door->AddComponent<TweenTestDoor>();
    }
};

TEST_F(TweenFixture, DoorTweenEndsExactlyOnItsTargetWithOneCompletionCall) {
    const Vec3 open(0, 90, 0);
    GameObject* reference = engine.CreateObject("Reference");
    // The target goes through the same conversion from Euler angles as a plain setter, which lets
    // the end rotation be compared exactly.
    reference->transform().SetLocalEulerAngles(open);
    const Quat target = reference->transform().localRotation();
    Tween::RotateTo(door, {.value = open, .time = 1, .isLocal = true, .oncomplete = "Opened"});
    EXPECT_TRUE(Tween::IsTweening(door));
    engine.RunFrames(30, 1 / 60.0f);
    float half = door->transform().localEulerAngles().y;
    // At half time the curve stands at 1 - 1/32, about 0.97, which is roughly 87 of the 90
    // degrees.
    EXPECT_GT(half, 80);   // exponential ease-out: most of the way after half the time
    EXPECT_LT(half, 90);
    // This makes 59 of 60 frames: the tween must still be running and must not have reported its
    // end early.
    engine.RunFrames(29, 1 / 60.0f);
    EXPECT_TRUE(Tween::IsTweening(door));
    EXPECT_EQ(probe->opened, 0);
    engine.RunFrames(1, 1 / 60.0f);   // one second after the start
    EXPECT_FALSE(Tween::IsTweening(door));
    EXPECT_EQ(door->transform().localRotation(), target);
    EXPECT_EQ(probe->opened, 1);
    // Another second of frames shows that a finished tween neither calls again nor moves the door.
    engine.RunFrames(60, 1 / 60.0f);
    EXPECT_EQ(probe->opened, 1);
    EXPECT_EQ(door->transform().localRotation(), target);
}

TEST_F(TweenFixture, WorldMoveEndsExactlyOnTheWorldTarget) {
    const Vec3 goal(1.1f, 0.3f, -7.7f);
    Tween::MoveTo(door, {.value = goal, .time = 0.7f, .easeType = Ease::easeInOutSine, .oncomplete = "Opened"});
    // 50 frames are about 0.83 s, past the 0.7 s of the tween, so the last step has to stop at the
    // goal and not run beyond it. The goal is converted through the turned parent, hence the
    // tolerance.
    engine.RunFrames(50, 1 / 60.0f);
    Vec3 p = door->transform().position();
    EXPECT_NEAR(p.x, goal.x, 1e-5f);
    EXPECT_NEAR(p.z, goal.z, 1e-5f);
    EXPECT_EQ(probe->opened, 1);
}

TEST_F(TweenFixture, NewTweenOfTheSameKindReplacesTheRunningOne) {
    Tween::MoveTo(door, {.value = {5, 0, 0}, .time = 1, .isLocal = true, .oncomplete = "Other"});
    Tween::ScaleTo(door, {.value = {2, 2, 2}, .time = 1.5f, .isLocal = true});
    engine.RunFrames(10, 0.05f);
    // The first move is replaced at 0.5 s of its 1 s. It never completes, so its "Other" call must
    // not come, while the scale tween is of another kind and runs on.
    Tween::MoveTo(door, {.value = {0, 0, 4}, .time = 0.5f, .easeType = Ease::linear, .isLocal = true, .oncomplete = "Opened"});
    EXPECT_EQ(Tween::Count(door), 2);   // the new move and the untouched scale
    // Two more seconds are enough for both the new 0.5 s move and the remaining 1 s of the scale.
    engine.RunFrames(40, 0.05f);
    EXPECT_EQ(door->transform().localPosition(), Vec3(0, 0, 4));
    EXPECT_EQ(door->transform().localScale(), Vec3(2));
    EXPECT_EQ(probe->opened, 1);
    EXPECT_EQ(probe->other, 0);
}

TEST_F(TweenFixture, CompletionCallMayStartTheNextTweenOnTheSameObject) {
    Tween::RotateTo(door, {.value = {0, 0, 45}, .time = 0.5f, .easeType = Ease::easeOutQuad, .isLocal = true,
                           .oncomplete = "SwingBack"});
    // Ten frames of 0.05 s finish the first turn, and its completion call adds a new tween while
    // the old one is being finished. The door therefore still counts as tweening, and the next ten
    // frames bring it back.
    engine.RunFrames(10, 0.05f);
    EXPECT_EQ(probe->opened, 1);
    EXPECT_TRUE(Tween::IsTweening(door));
    engine.RunFrames(10, 0.05f);
    EXPECT_FALSE(Tween::IsTweening(door));
    EXPECT_EQ(door->transform().localRotation(), Quat(1, 0, 0, 0));
}

TEST_F(TweenFixture, DelayPingPongAndStop) {
    Tween::MoveTo(door, {.value = {0, 2, 0}, .time = 0.5f, .delay = 0.25f, .easeType = Ease::linear,
                         .loopType = LoopType::pingPong, .isLocal = true, .oncomplete = "Opened"});
    // Frames of 0.125 s are exact in binary, so positions can be compared without a tolerance. Two
    // frames use up the delay, the next two cover half of the 0.5 s leg and reach y = 1, and two
    // more reach y = 2.
    engine.RunFrames(2, 0.125f);
    EXPECT_EQ(door->transform().localPosition(), Vec3(0));   // the delay is just over
    engine.RunFrames(2, 0.125f);
    EXPECT_EQ(door->transform().localPosition(), Vec3(0, 1, 0));
    engine.RunFrames(2, 0.125f);
    EXPECT_EQ(door->transform().localPosition(), Vec3(0, 2, 0));
    EXPECT_EQ(probe->opened, 1);
    engine.RunFrames(4, 0.125f);
    EXPECT_EQ(door->transform().localPosition(), Vec3(0));   // and back
    EXPECT_EQ(probe->opened, 2);                              // once per leg
    // Stopping leaves the door where it is and makes no completion call, so the count stays at 2.
    Tween::Stop(door);
    EXPECT_FALSE(Tween::IsTweening(door));
    engine.RunFrames(10, 0.05f);
    EXPECT_EQ(door->transform().localPosition(), Vec3(0));
    EXPECT_EQ(probe->opened, 2);
}

TEST_F(TweenFixture, TweenOfADestroyedObjectIsDropped) {
    Tween::MoveTo(door, {.value = {1, 1, 1}, .time = 0.5f, .oncomplete = "Opened"});
    engine.Destroy(door);
    engine.RunFrames(20, 0.05f);
    // The system's total is checked because Count(door) would need the destroyed object. The 20
    // frames run well past the tween's 0.5 s.
    EXPECT_EQ(engine.GetSystem<TweenSystem>()->size(), 0u);
}

TEST(TweenEasing, EveryCurveRunsFromZeroToOneAndNeverBack) {
    // Walks the enum by number, so a new curve is covered only if its value lies between linear
    // and easeInOutExpo.
    for (int e = int(Ease::linear); e <= int(Ease::easeInOutExpo); ++e) {
        Ease ease = Ease(e);
        SCOPED_TRACE(Tween::NameOf(ease));
        EXPECT_EQ(Tween::Evaluate(ease, 0), 0);
        EXPECT_EQ(Tween::Evaluate(ease, 1), 1);
        // Inputs outside 0 to 1 are held at the ends, so a frame that overshoots the duration
        // still lands on the target.
        EXPECT_EQ(Tween::Evaluate(ease, -0.5f), 0);
        EXPECT_EQ(Tween::Evaluate(ease, 1.5f), 1);
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = Tween::Evaluate(ease, float(i) / 100);
            // The small slack allows for rounding between neighbouring samples; the upper bound
            // has none, so no curve may overshoot 1.
            EXPECT_GE(v, last - 1e-6f);
            EXPECT_LE(v, 1.0f);
            last = v;
        }
        Ease back;
        // Each name must lead back to the same curve.
        ASSERT_TRUE(Tween::EaseFromName(Tween::NameOf(ease), back));
        EXPECT_EQ(back, ease);
    }
    // Worked values at the midpoint: 0.5 squared is 0.25, 1 - 0.5 cubed is 0.875, and the
    // exponential curve gives 1 - 2^-5.
    EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::easeInQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::easeOutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::easeInOutSine, 0.5f), 0.5f);
    EXPECT_NEAR(Tween::Evaluate(Ease::easeOutExpo, 0.5f), 1 - 1 / 32.0f, 1e-6f);
    Ease none;
    // An unknown name is reported through the return value, so callers must check it before they
    // use the output.
    EXPECT_FALSE(Tween::EaseFromName("easeOutBounce", none));
}

}  // namespace
