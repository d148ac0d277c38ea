/*
 * Checks when coroutine sequences started on a behaviour run, wait, resume and end. The bodies of
 * TestSequencer leave marks made of a tag and the current frame number, so a test compares one
 * list to verify order and timing together. Frames are stepped by hand with a fixed length, which
 * makes the expected frame numbers computable. The later tests cover the ways a sequence ends
 * early: being stopped, deactivation, and destruction of its component, object or engine.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

namespace {
constexpr float kDt = 0.125f;

std::vector<std::string> gSeq;
void Mark(const std::string& s) { gSeq.push_back(s + "@" + std::to_string(Time::frameCount)); }

// Lives as a local inside a coroutine, so its destructor reports the moment the coroutine's frame
// is freed.
struct Guard {
    bool* freed;
    ~Guard() { *freed = true; }
};

class TestSequencer : public Behaviour {
    ENG_CLASS(TestSequencer, Behaviour)
public:
    bool gate = false;
    Sequence Steps(float seconds) {
        Mark("begin");
        co_await WaitSeconds(seconds);
        Mark("waited");
        co_await NextFrame();
        Mark("next");
    }
    Sequence Until() {
        Mark("until");
        co_await WaitUntil([this] { return gate; });
        Mark("gate");
    }
    Sequence Real(float seconds) {
        co_await WaitRealSeconds(seconds);
        Mark("real");
    }
    // The tag is taken by value because the coroutine keeps running after the caller's temporary
    // string is gone.
    Sequence Frames(std::string tag, int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            Mark(tag);
        }
    }
    Sequence Forever(std::string tag) {
        for (;;) {
            co_await NextFrame();
            Mark(tag);
        }
    }
    Sequence Waiter(SequenceHandle other) {
        co_await WaitFor(other);
        Mark("after");
    }
    // The loop has no exit, so the flag can be set only when the suspended coroutine is destroyed
    // from outside.
    Sequence Guarded(bool* freed) {
        Guard g{freed};
        for (;;) co_await NextFrame();
    }
};
ENG_REGISTER(TestSequencer)
void TestSequencer::Bind(ClassBuilder<TestSequencer>&) {}

struct Sequences : ::testing::Test {
    LogCapture log;
    Engine engine;
    TestSequencer* s = engine.CreateObject("S")->AddComponent<TestSequencer>();
    void SetUp() override { gSeq.clear(); }
    // The time scale is global and would otherwise carry over into the next test.
    void TearDown() override { Time::timeScale = 1; }
};
using Marks = std::vector<std::string>;
}  // namespace

TEST_F(Sequences, TheBodyRunsAtOnceUpToItsFirstWait) {
    SequenceHandle h = s->StartSequence(s->Steps(0));
    EXPECT_TRUE(h);
    EXPECT_EQ(gSeq, Marks{"begin@0"});
    EXPECT_TRUE(engine.SequenceRunning(h));
    engine.Frame(kDt);   // a wait of 0 lasts until the next frame
    EXPECT_EQ(gSeq, (Marks{"begin@0", "waited@1"}));
    engine.Frame(kDt);
    EXPECT_EQ(gSeq, (Marks{"begin@0", "waited@1", "next@2"}));
    EXPECT_FALSE(engine.SequenceRunning(h));
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, AZeroWaitStartedInAFrameResumesInTheNext) {
    auto* starter = engine.CreateObject("Starter")->AddComponent<TestProbe>();
    starter->perFrame = false;
    // Update starts the sequence in the middle of frame 3. The zero wait must not be over later in
    // that same frame, hence waited@4.
    starter->onUpdate = [&](TestProbe&) {
        if (Time::frameCount == 3) s->StartSequence(s->Steps(0));
    };
    engine.RunFrames(5, kDt);
    EXPECT_EQ(gSeq, (Marks{"begin@3", "waited@4", "next@5"}));
}

TEST_F(Sequences, WaitSecondsCountsScaledGameTime) {
    struct Case {
        float seconds, scale;
        const char* waited;
    };
    // Four frames of 0.125 make 0.5. At half scale a frame adds 0.0625, so it takes 8. For 0.3,
    // two frames give 0.25 and the third 0.375, which is enough. At double scale one frame adds
    // 0.25 and covers 0.125 at once.
    for (Case c : {Case{0.5f, 1, "waited@4"}, Case{0.5f, 0.5f, "waited@8"}, Case{0.3f, 1, "waited@3"},
                   Case{0.125f, 2, "waited@1"}}) {
        // A new engine for each case makes the frame count start from 0 again, which the expected
        // marks rely on.
        Engine e;
        auto* seq = e.CreateObject("S")->AddComponent<TestSequencer>();
        gSeq.clear();
        Time::timeScale = c.scale;
        seq->StartSequence(seq->Steps(c.seconds));
        e.RunFrames(10, kDt);
        ASSERT_GE(gSeq.size(), 2u);
        EXPECT_EQ(gSeq[1], c.waited) << c.seconds << " s at scale " << c.scale;
    }
}

TEST_F(Sequences, WaitUntilChecksFromTheNextFrameOn) {
    s->gate = true;   // already true: still not before the next frame
    s->StartSequence(s->Until());
    EXPECT_EQ(gSeq, Marks{"until@0"});
    engine.Frame(kDt);
    EXPECT_EQ(gSeq, (Marks{"until@0", "gate@1"}));

    gSeq.clear();
    s->gate = false;
    s->StartSequence(s->Until());
    engine.RunFrames(3, kDt);
    s->gate = true;
    engine.RunFrames(2, kDt);
    // One frame ran before, so the body starts at 1. Frames 2 to 4 find the gate closed, and frame
    // 5 is the first to see it open.
    EXPECT_EQ(gSeq, (Marks{"until@1", "gate@5"}));
}

TEST_F(Sequences, WaitRealSecondsIgnoresTheTimeScale) {
    // At scale 0 the 0.25 second game wait never ends, while the real wait ends after four frames
    // of 0.125. Real time here is the unscaled frame length passed in, not the wall clock.
    Time::timeScale = 0;
    s->StartSequence(s->Real(0.5f));
    s->StartSequence(s->Steps(0.25f));
    engine.RunFrames(6, kDt);
    EXPECT_EQ(gSeq, (Marks{"begin@0", "real@4"}));   // game time stood still
}

TEST_F(Sequences, WaitForAnotherSequence) {
    SequenceHandle first = s->StartSequence(s->Frames("a", 2));
    s->StartSequence(s->Waiter(first));
    engine.RunFrames(4, kDt);
    // The waiter goes on in the very frame in which the other sequence ends, so both marks carry
    // 2.
    EXPECT_EQ(gSeq, (Marks{"a@1", "a@2", "after@2"}));

    gSeq.clear();
    SequenceHandle endless = s->StartSequence(s->Forever("f"));
    s->StartSequence(s->Waiter(endless));
    engine.Frame(kDt);
    s->StopSequence(endless);   // a stopped sequence counts as over
    engine.RunFrames(2, kDt);
    EXPECT_EQ(gSeq, (Marks{"f@5", "after@6"}));
}

TEST_F(Sequences, StopOneOrAllOfABehaviour) {
    auto* other = engine.CreateObject("O")->AddComponent<TestSequencer>();
    SequenceHandle x = s->StartSequence(s->Forever("x"));
    s->StartSequence(s->Forever("y"));
    other->StartSequence(other->Forever("z"));
    engine.Frame(kDt);
    s->StopSequence(x);
    engine.Frame(kDt);
    s->StopAllSequences();
    engine.Frame(kDt);
    // x is stopped after frame 1 and y after frame 2; z belongs to another behaviour and is not
    // touched by StopAllSequences.
    EXPECT_EQ(gSeq, (Marks{"x@1", "y@1", "z@1", "y@2", "z@2", "z@3"}));
    EXPECT_EQ(engine.runningSequences(), 1u);
}

TEST_F(Sequences, DeactivationStopsThemForGoodDisablingDoesNot) {
    GameObject* parent = engine.CreateObject("Parent");
    // Puts the sequencer below Parent, so that the deactivation comes from above and not from its
    // own object.
    s->gameObject().transform().SetParent(&parent->transform());
    s->StartSequence(s->Forever("d"));
    s->SetEnabled(false);
    engine.Frame(kDt);
    parent->SetActive(false);
    engine.Frame(kDt);
    parent->SetActive(true);
    s->SetEnabled(true);
    engine.RunFrames(2, kDt);
    // Frame 1 still ran while the behaviour was disabled. Deactivating the parent ended the
    // sequence, and activating it again brings nothing back in frames 3 and 4.
    EXPECT_EQ(gSeq, Marks{"d@1"});
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectLogsAnErrorAndDoesNothing) {
    s->gameObject().SetActive(false);
    // Calling Steps only creates the coroutine; its body waits for StartSequence, which refuses
    // here and returns an empty handle.
    SequenceHandle h = s->StartSequence(s->Steps(0));
    EXPECT_FALSE(h);
    EXPECT_TRUE(gSeq.empty());   // the body did not run at all
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("on S")) << log.Dump();
    s->gameObject().SetActive(true);
    engine.RunFrames(3, kDt);
    EXPECT_TRUE(gSeq.empty());
}

TEST_F(Sequences, ADestroyedBehaviourEndsItsSequencesAndFreesThem) {
    bool freedByComponent = false, freedByObject = false, freedWithEngine = false;
    auto* other = engine.CreateObject("O")->AddComponent<TestSequencer>();
    s->StartSequence(s->Guarded(&freedByComponent));
    other->StartSequence(other->Guarded(&freedByObject));
    {
        // The inner engine is never told to destroy anything: leaving the block must free the
        // suspended sequence along with it.
        Engine inner;
        auto* last = inner.CreateObject("L")->AddComponent<TestSequencer>();
        last->StartSequence(last->Guarded(&freedWithEngine));
        inner.Frame(kDt);
    }
    EXPECT_TRUE(freedWithEngine);
    engine.Frame(kDt);
    engine.Destroy(s);
    engine.Destroy(&other->gameObject());
    // Gives the two Destroy calls a frame to take effect before the flags are read.
    engine.Frame(kDt);
    EXPECT_TRUE(freedByComponent);
    EXPECT_TRUE(freedByObject);
    EXPECT_EQ(engine.runningSequences(), 0u);
}
