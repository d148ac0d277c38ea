/*
 * Drives an Engine with hand-picked frame lengths and checks what the static Time values report
 * afterwards. Time is shared by every engine in the process and building an Engine resets it, so
 * the tests compare differences or start from a new fixture engine. Frame lengths pass through a
 * cap and the time scale before they reach game time, and fixed steps are then paid out of game
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Engine.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

namespace {
struct GameTime : ::testing::Test {
    LogCapture log;
    Engine engine;
    void TearDown() override { Time::timeScale = 1; }
};
}  // namespace

TEST_F(GameTime, DeltaTimeIsTheCappedFrameTimeTimesTheScale) {
    struct Case {
        float real, scale, delta, unscaled;
    };
    const Case cases[] = {
        {1 / 60.f, 1, 1 / 60.f, 1 / 60.f}, {0.1f, 0.5f, 0.05f, 0.1f},   {1.0f, 1, 1 / 3.f, 1 / 3.f},
        {1.0f, 0.5f, 1 / 6.f, 1 / 3.f},    {0.1f, 0.01f, 0.001f, 0.1f}, {0.1f, 0, 0, 0.1f},
        {-1.0f, 1, 0, 0},                   {std::nanf(""), 1, 0, 0},
    };
    // The cases share one engine and its clock keeps adding up, so totals are compared as
    // differences. With 1 s at scale 0.5 the cap gives 1/3 s first and the scale then gives 1/6 s.
    // Negative and NaN lengths count as zero, yet the frame is still counted.
    for (const auto& c : cases) {
        Time::timeScale = c.scale;
        float before = Time::time, realBefore = Time::realtimeSinceStartup;
        long frame = Time::frameCount;
        engine.Frame(c.real);
        SCOPED_TRACE(testing::Message() << c.real << " s at scale " << c.scale);
        EXPECT_NEAR(Time::deltaTime, c.delta, 1e-6f);
        EXPECT_NEAR(Time::unscaledDeltaTime, c.unscaled, 1e-6f);
        EXPECT_NEAR(Time::time - before, c.delta, 1e-5f);
        EXPECT_EQ(Time::frameCount, frame + 1);
        // Real time is not capped: a long frame still took that long.
        EXPECT_NEAR(Time::realtimeSinceStartup - realBefore, c.real > 0 ? c.real : 0, 1e-5f);
    }
}

TEST_F(GameTime, FixedStepsFollowGameTime) {
    auto* p = engine.CreateObject("F")->AddComponent<TestProbe>();
    p->perFrame = false;
    int steps = 0;
    std::vector<int> perFrame;
    bool fixedDeltaSeen = true;
    p->onFixedUpdate = [&](TestProbe&) {
        ++steps;
        fixedDeltaSeen = fixedDeltaSeen && Time::deltaTime == Time::fixedDeltaTime && Time::inFixedStep;
    };
    float updateDelta = 0;
    p->onUpdate = [&](TestProbe&) { updateDelta = Time::deltaTime; };
    engine.Frame(0.05f);   // Start happens after the first physics pass
    // The first frame leaves 0.01 s unspent, so the next has 0.06 s for three steps, the one after
    // 0.05 s for two with 0.01 s left, and so on.
    steps = 0;
    for (int i = 0; i < 10; ++i) {
        int before = steps;
        engine.Frame(0.05f);
        perFrame.push_back(steps - before);
    }
    EXPECT_EQ(steps, 25);   // 0.5 s of game time in steps of 0.02 s
    EXPECT_EQ(perFrame, (std::vector<int>{3, 2, 3, 2, 3, 2, 3, 2, 3, 2}));
    EXPECT_TRUE(fixedDeltaSeen);
    EXPECT_FLOAT_EQ(updateDelta, 0.05f);   // the frame's own delta outside the steps
    EXPECT_FALSE(Time::inFixedStep);

    steps = 0;
    Time::timeScale = 0.5f;
    engine.RunFrames(10, 0.05f);
    EXPECT_EQ(steps, 13);   // 0.01 s left over, then 0.25 s of game time
    steps = 0;
    Time::timeScale = 0;   // halted: no steps, Update still runs with a zero delta
    // A value no frame can produce, so the zero below proves that Update ran.
    updateDelta = -1;
    engine.RunFrames(10, 0.05f);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(updateDelta, 0.0f);
}

TEST_F(GameTime, ANewEngineStartsTheClockAgain) {
    engine.RunFrames(5, 0.1f);
    Time::timeScale = 0.3f;
    Engine fresh;
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::time, 0.0f);
    EXPECT_EQ(Time::timeScale, 1.0f);
}
