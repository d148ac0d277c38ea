/*
 * Checks the scheduling of operations by name: delays, repetition, cancelling, ordering and the
 * end of a behaviour's life. TestInvoker's operations append their name and the current frame
 * number to the global gCalls, and the tests compare that list after running frames of fixed
 * length. Frame numbers in the expectations count from the engine that the fixture creates for
 * each test. Delays are multiples of the frame length, so 0.25 seconds means exactly two frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Engine.h"

using namespace eng;

namespace {
constexpr float kDt = 0.125f;   // exact in binary, so due times land on frames exactly

// Entries read "A@2": the operation, then the frame it ran in. It outlives a single test, so SetUp
// has to empty it.
std::vector<std::string> gCalls;

class TestInvoker : public Behaviour {
    ENG_CLASS(TestInvoker, Behaviour)
public:
    int limit = 3;
    int counted = 0;
    bool pendingInside = false;
    void Note(const char* what) { gCalls.push_back(std::string(what) + "@" + std::to_string(Time::frameCount)); }
    void A() { Note("A"); }
    void B() { Note("B"); }
    void C() { Note("C"); }
    void Chain() {
        Note("Chain");
        Invoke("A", 0);   // from inside a scheduled call: the next frame at the earliest
    }
    // Looks at its own pending state before it may cancel, so pendingInside tells whether the next
    // repetition was already scheduled during the call.
    void CountThenStop() {
        pendingInside = IsInvoking("CountThenStop");
        if (++counted >= limit) CancelInvoke("CountThenStop");
    }
    void CancelA() { CancelInvoke("A"); }
    // Exists to be refused: a scheduled call has no argument to pass for the int.
    void Needs(int) {}
};
ENG_REGISTER(TestInvoker)
void TestInvoker::Bind(ClassBuilder<TestInvoker>& c) {
    // Invoke finds operations by these strings, so a method without an entry here cannot be
    // scheduled.
    c.op("A", &TestInvoker::A)
        .op("B", &TestInvoker::B)
        .op("C", &TestInvoker::C)
        .op("Chain", &TestInvoker::Chain)
        .op("CountThenStop", &TestInvoker::CountThenStop)
        .op("CancelA", &TestInvoker::CancelA)
        .op("Needs", &TestInvoker::Needs);
}

struct Invoking : ::testing::Test {
    LogCapture log;
    Engine engine;
    // Initialised after engine because members are built in declaration order; moving it above
    // engine would use an engine that does not exist yet.
    TestInvoker* inv = engine.CreateObject("Inv")->AddComponent<TestInvoker>();
    void SetUp() override { gCalls.clear(); }
};
using Calls = std::vector<std::string>;
}  // namespace

TEST_F(Invoking, RunsOnceAfterItsDelayInGameSeconds) {
    inv->Invoke("A", 0.25f);
    EXPECT_TRUE(inv->IsInvoking("A"));
    EXPECT_TRUE(inv->IsInvoking());
    EXPECT_FALSE(inv->IsInvoking("B"));
    engine.RunFrames(4, kDt);
    EXPECT_EQ(gCalls, Calls{"A@2"});
    EXPECT_FALSE(inv->IsInvoking("A"));

    gCalls.clear();
    // Each frame now adds 0.0625 game seconds, so 0.25 takes four frames: scheduled after frame 4,
    // B runs in frame 8.
    Time::timeScale = 0.5f;   // game seconds: twice the frames
    inv->Invoke("B", 0.25f);
    engine.RunFrames(5, kDt);
    // The scale is static and not part of the fixture, so the test sets it back itself.
    Time::timeScale = 1;
    EXPECT_EQ(gCalls, Calls{"B@8"});
}

TEST_F(Invoking, RepeatsAtItsIntervalUntilCancelled) {
    inv->InvokeRepeating("A", 0.25f, 0.5f);   // 0.25, 0.75, 1.25, 1.75
    // Sixteen frames cover 2 seconds. The fifth call would be due at 2.25, in frame 18.
    engine.RunFrames(16, kDt);
    EXPECT_EQ(gCalls, (Calls{"A@2", "A@6", "A@10", "A@14"}));
    EXPECT_TRUE(inv->IsInvoking("A"));
    inv->CancelInvoke("A");
    EXPECT_FALSE(inv->IsInvoking("A"));
    // Runs up to frame 24, past frames 18 and 22 where further repetitions would have fallen.
    engine.RunFrames(8, kDt);
    EXPECT_EQ(gCalls.size(), 4u);
}

TEST_F(Invoking, ARepeatingCallCanCancelItselfFromInside) {
    inv->InvokeRepeating("CountThenStop", 0, kDt);
    engine.RunFrames(10, kDt);
    // Calls come in frames 1, 2 and 3; the third raises counted to limit and cancels, so the other
    // seven frames add nothing.
    EXPECT_EQ(inv->counted, 3);
    EXPECT_TRUE(inv->pendingInside);   // the next repetition was pending while it ran
    EXPECT_FALSE(inv->IsInvoking());
}

TEST_F(Invoking, SchedulingAgainAddsAnotherCall) {
    inv->Invoke("A", 0.25f);
    inv->Invoke("A", 0.25f);
    inv->Invoke("A", 0.5f);
    engine.RunFrames(5, kDt);
    // Scheduling does not replace by name: two equal requests give two calls in frame 2, and the
    // later one follows in frame 4.
    EXPECT_EQ(gCalls, (Calls{"A@2", "A@2", "A@4"}));
}

TEST_F(Invoking, EarliestDueFirstAndTiesInSchedulingOrder) {
    inv->Invoke("B", 0.25f);
    inv->Invoke("C", 0.125f);
    inv->Invoke("A", 0.25f);
    inv->Invoke("C", 0.25f);
    // One long frame makes all four calls due together, so the order comes from the due times
    // alone: C at 0.125, then B, A and C as they were scheduled.
    engine.Frame(0.25f);
    EXPECT_EQ(gCalls, (Calls{"C@1", "B@1", "A@1", "C@1"}));
}

TEST_F(Invoking, ACallScheduledByAScheduledCallWaitsForTheNextFrame) {
    inv->Invoke("Chain", 0);
    engine.Frame(kDt);
    EXPECT_EQ(gCalls, Calls{"Chain@1"});
    engine.Frame(kDt);
    EXPECT_EQ(gCalls, (Calls{"Chain@1", "A@2"}));
}

TEST_F(Invoking, ACallHeldForTheNextFrameCanStillBeCancelled) {
    inv->Invoke("Chain", 0);     // schedules A while the calls run
    inv->Invoke("CancelA", 0);   // runs after it in the same pass
    engine.RunFrames(3, kDt);
    // Without the cancel, A would have run in frame 2. A cancel therefore has to search the calls
    // held back for the next frame as well as the regular ones.
    EXPECT_EQ(gCalls, Calls{"Chain@1"});
    EXPECT_FALSE(inv->IsInvoking());
}

TEST_F(Invoking, CancelByNameOrAll) {
    inv->Invoke("A", 0.25f);
    inv->Invoke("A", 0.5f);
    inv->Invoke("B", 0.25f);
    inv->InvokeRepeating("C", 0.25f, 0.25f);
    inv->CancelInvoke("A");   // every pending A, nothing else
    EXPECT_FALSE(inv->IsInvoking("A"));
    EXPECT_TRUE(inv->IsInvoking("B"));
    engine.RunFrames(2, kDt);
    // C's first call is due at 0.25 like B's and comes second because it was scheduled later. It
    // would repeat in every second frame if the cancel below missed it.
    EXPECT_EQ(gCalls, (Calls{"B@2", "C@2"}));
    inv->CancelInvoke();
    EXPECT_FALSE(inv->IsInvoking());
    engine.RunFrames(4, kDt);
    EXPECT_EQ(gCalls.size(), 2u);
}

TEST_F(Invoking, KeepsRunningWhileDisabledOrInactive) {
    inv->InvokeRepeating("A", 0.125f, 0.125f);
    inv->SetEnabled(false);
    engine.Frame(kDt);
    inv->gameObject().SetActive(false);
    engine.Frame(kDt);
    EXPECT_EQ(gCalls, (Calls{"A@1", "A@2"}));
}

TEST_F(Invoking, DiesWithItsBehaviour) {
    auto* other = engine.CreateObject("Other")->AddComponent<TestInvoker>();
    inv->InvokeRepeating("A", 0.125f, 0.125f);
    other->Invoke("B", 0.25f);
    engine.Frame(kDt);
    engine.Destroy(inv);                      // the behaviour alone
    engine.Destroy(&other->gameObject());    // or its object
    // Destroy only marks, but the pending calls must already be gone. Both pointers are read
    // before another frame runs, while the marked behaviours still exist.
    EXPECT_FALSE(inv->IsInvoking());
    EXPECT_FALSE(other->IsInvoking());
    engine.RunFrames(4, kDt);
    EXPECT_EQ(gCalls, Calls{"A@1"});
    // The entries themselves must be dropped, not merely skipped when they fall due.
    EXPECT_EQ(engine.pendingInvokes(), 0u);
}

TEST_F(Invoking, HaltedGameTimeHoldsTheCalls) {
    inv->Invoke("A", 0.125f);
    Time::timeScale = 0;
    engine.RunFrames(10, kDt);
    EXPECT_TRUE(gCalls.empty());
    Time::timeScale = 1;
    engine.Frame(kDt);
    // Frames are still counted while the scale is 0, but no game time passes. The full delay of
    // one frame is therefore still to come after frame 10.
    EXPECT_EQ(gCalls, Calls{"A@11"});
}

TEST_F(Invoking, UnknownOrParameterOperationsAreRefusedWithAnError) {
    inv->Invoke("Missing", 0);
    inv->InvokeRepeating("Needs", 0, 1);
    EXPECT_FALSE(inv->IsInvoking());
    // One error for the unknown name and one for the operation with a parameter. The count is
    // taken before the NaN case below.
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.Contains("Missing")) << log.Dump();
    EXPECT_TRUE(log.Contains("Needs")) << log.Dump();
    // NaN compares false with every number, so such a call could neither fall due nor be ordered
    // by due time.
    inv->Invoke("A", std::nanf(""));
    EXPECT_FALSE(inv->IsInvoking());
}
