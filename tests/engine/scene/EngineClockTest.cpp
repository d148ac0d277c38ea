#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using namespace eng;

namespace {
constexpr float kDt = 0.125f;   // exact in binary

class ClockProbe : public Behaviour {
    ENG_CLASS(ClockProbe, Behaviour)
public:
    int ticks = 0;
    bool waited = false;
    void Tick() { ++ticks; }
    Sequence WaitThenMark(float seconds) {
        co_await WaitSeconds(seconds);
        waited = true;
    }
};
ENG_REGISTER(ClockProbe)
void ClockProbe::Bind(ClassBuilder<ClockProbe>& c) { c.op("Tick", &ClockProbe::Tick); }
}  // namespace

// Two engines in one process (a test beside the game, a tool, a second world): each keeps its
// own time and time scale, and a behaviour schedules on the engine of its own scene whichever
// engine is current.
TEST(EngineClock, TwoEnginesKeepTheirOwnTimeScaleScheduledCallsAndSequences) {
    LogCapture log;
    Engine a;
    auto* pa = a.CreateObject("A")->AddComponent<ClockProbe>();
    a.Frame(kDt);
    Time::timeScale = 0.5f;   // a's clock is the one bound
    {
        Engine b;
        EXPECT_EQ(Time::timeScale, 1.0f);   // a fresh clock
        EXPECT_EQ(Time::frameCount, 0);
        auto* pb = b.CreateObject("B")->AddComponent<ClockProbe>();
        b.Frame(kDt);
        a.Frame(2 * kDt);
        EXPECT_DOUBLE_EQ(a.timeD(), 0.25);    // 0.125 + 0.25 at half speed
        EXPECT_DOUBLE_EQ(b.timeD(), 0.125);
        EXPECT_EQ(a.clock().timeScale, 0.5f);
        EXPECT_EQ(b.clock().timeScale, 1.0f);
        b.SetTimeScale(2);                    // while a's clock is bound
        EXPECT_EQ(Time::timeScale, 0.5f);
        b.Frame(kDt);
        EXPECT_DOUBLE_EQ(b.timeD(), 0.375);
        EXPECT_EQ(b.frameCount(), 2);
        EXPECT_EQ(a.frameCount(), 2);

        // b is current now; a's behaviour still schedules on a.
        ASSERT_EQ(&Engine::Current(), &b);
        pa->Invoke("Tick", 0.25f);
        EXPECT_EQ(a.pendingInvokes(), 1u);
        EXPECT_EQ(b.pendingInvokes(), 0u);
        EXPECT_TRUE(pa->IsInvoking("Tick"));
        a.Frame(2 * kDt);   // a: 0.375
        EXPECT_EQ(pa->ticks, 0);
        a.Frame(2 * kDt);   // a: 0.5, due
        EXPECT_EQ(pa->ticks, 1);

        // a is current now; b's sequence waits in b's time: 0.375 + 0.5 = 0.875 at double speed.
        ASSERT_EQ(&Engine::Current(), &a);
        pb->StartSequence(pb->WaitThenMark(0.5f));
        EXPECT_EQ(b.runningSequences(), 1u);
        EXPECT_EQ(a.runningSequences(), 0u);
        b.Frame(kDt);   // 0.625
        EXPECT_FALSE(pb->waited);
        b.Frame(kDt);   // 0.875
        EXPECT_TRUE(pb->waited);
    }
    // b is gone: `Time` shows a's clock again.
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_EQ(Time::frameCount, 4);
    EXPECT_EQ(&Engine::Current(), &a);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
    Time::timeScale = 1;
}

TEST(EngineClock, ABehaviourOutsideARunningSceneSchedulesNothing) {
    LogCapture log;
    Engine e;
    Scene holder("Holder", nullptr);
    auto* p = holder.CreateObject("T")->AddComponent<ClockProbe>();
    p->Invoke("Tick", 0);
    EXPECT_TRUE(log.Contains("Invoke Tick: T:ClockProbe is not in a running scene")) << log.Dump();
    EXPECT_FALSE(p->IsInvoking());
    EXPECT_EQ(e.pendingInvokes(), 0u);
}
