/*
 * Tests the animator on a small door controller written as text, on controllers built in code and
 * on the shipped ones. The fixture parses the door, puts it on an object and steps the engine in
 * frames of 0.125 s, so that state lengths come out as whole numbers of frames. AnimTestRecorder
 * logs entries and exits for the tests to compare, and AnimTestDriver writes a parameter from
 * inside a frame. The later tests need no fixture and run through tables of conditions and faulty
 * texts.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"

using namespace eng;

// A state behaviour that records what it was told, as "enter Walk", "exit Idle".
class AnimTestRecorder : public StateBehaviour {
    ENG_CLASS(AnimTestRecorder, StateBehaviour)
public:
    std::string label;
    // Shared by all recorders, because the controller text creates one per state and the test
    // wants a single list in order of events. It outlives a test, so SetUp empties it.
    static inline std::vector<std::string> calls;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { calls.push_back("enter " + s.name + label); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { calls.push_back("exit " + s.name + label); }
};
// The registration lets the controller text name this class under behaviours.
ENG_REGISTER(AnimTestRecorder)
void AnimTestRecorder::Bind(ClassBuilder<AnimTestRecorder>& c) { c.field("label", &AnimTestRecorder::label); }

// Writes the parameters in Update, as game behaviours do.
class AnimTestDriver : public Behaviour {
    ENG_CLASS(AnimTestDriver, Behaviour)
public:
    bool open = false;
    // Needs an Animator on the same object; the result is used without a test.
    void Update() override { GetComponent<Animator>()->SetBool("Open", open); }
};
ENG_REGISTER(AnimTestDriver)
void AnimTestDriver::Bind(ClassBuilder<AnimTestDriver>& c) { c.field("open", &AnimTestDriver::open); }

namespace {

// Closed, Opening, Opened and back to Closed form a ring driven by Open, while Slam leads to
// Slammed from anywhere. Only the way from Opened to Closed has a duration, so it is the one that
// blends. Slammed has no recorder.
const char* kDoor = R"(
parameters:
  - {name: Open, type: bool}
  - {name: Slam, type: trigger}
  - {name: Speed, type: float, default: 0.5}
  - {name: Mode, type: int}
states:
  - name: Closed
    behaviours:
      - AnimTestRecorder: {label: ""}
    transitions:
      - {to: Opening, when: [Open]}
  - name: Opening
    length: 0.5
    behaviours:
      - AnimTestRecorder: {label: ""}
    transitions:
      - {to: Opened, exitTime: 1}
  - name: Opened
    behaviours:
      - AnimTestRecorder: {label: ""}
    transitions:
      - {to: Closed, when: [not Open], duration: 0.25}
  - name: Slammed
    length: 0.25
    transitions:
      - {to: Closed, exitTime: 1}
anyState:
  - {to: Slammed, when: [Slam]}
)";

std::shared_ptr<AnimatorController> Parse(const char* text, std::string& error) {
    // The file name given here is the one that the expected messages below begin with.
    return AnimatorController::Parse(text, "door", "door.yaml", error);
}

struct AnimatorFixture : ::testing::Test {
    LogCapture log;
    Engine engine;
    GameObject* go = nullptr;
    Animator* anim = nullptr;
    void SetUp() override {
        std::string error;
        auto ctl = Parse(kDoor, error);
        ASSERT_TRUE(ctl) << error;
        go = engine.CreateObject("Door");
        anim = go->AddComponent<Animator>();
        anim->SetController(ctl);
        // Cleared after SetController, so the list holds what is recorded from the first frame on.
        AnimTestRecorder::calls.clear();
    }
    // 0.125 is exact in binary, so 4 frames add up to exactly 0.5 s and 2 frames to 0.25 s,
    // without rounding at an exit time.
    void Frames(int n) { engine.RunFrames(n, 0.125f); }
};

// The driver changes Open during Update, and a single frame must be enough to leave Closed; this
// holds only if transitions are evaluated after Update.
TEST_F(AnimatorFixture, ParameterWrittenInUpdateIsSeenByTheTransitionOfTheSameFrame) {
    auto* driver = go->AddComponent<AnimTestDriver>();
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Closed"));
    driver->open = true;
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Opening"));
    EXPECT_TRUE(anim->GetBool("Open"));
    Frames(4);   // 0.5 s: the exit time of Opening
    EXPECT_EQ(anim->currentStateName(), "Opened");
}

TEST_F(AnimatorFixture, TriggerIsConsumedByTheTransitionThatUsedIt) {
    Frames(1);
    anim->SetTrigger("Slam");
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Slammed"));
    Frames(2);   // 0.25 s: back to Closed, and the spent trigger does not fire again
    EXPECT_TRUE(anim->IsInState("Closed"));
    // A trigger still set would lead out of Closed again through the anyState transition, so
    // further frames are run before the second look.
    Frames(4);
    EXPECT_TRUE(anim->IsInState("Closed"));
}

TEST_F(AnimatorFixture, TriggerWaitsUntilUsedAndResetTriggerWithdrawsIt) {
    anim->SetTrigger("Slam");
    anim->ResetTrigger("Slam");
    Frames(3);
    EXPECT_TRUE(anim->IsInState("Closed"));
}

// Two writes each to an unknown name and to a bool must leave one warning per name, and reading
// the unknown name gives 0 without adding another.
TEST_F(AnimatorFixture, UnknownOrMistypedParameterWarnsOnceAndChangesNothing) {
    anim->SetFloat("Nope", 3);
    anim->SetFloat("Nope", 4);
    EXPECT_EQ(anim->GetFloat("Nope"), 0);
    anim->SetFloat("Open", 1);   // a bool, not a float
    anim->SetFloat("Open", 1);
    EXPECT_FALSE(anim->GetBool("Open"));
    EXPECT_EQ(log.Count("\"Nope\""), 1) << log.Dump();
    EXPECT_EQ(log.Count("\"Open\""), 1) << log.Dump();
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f);   // the declared default
    Frames(2);
    EXPECT_TRUE(anim->IsInState("Closed"));
}

TEST_F(AnimatorFixture, StateBehavioursAreToldOfEntryAndExit) {
    Frames(1);
    anim->SetBool("Open", true);
    Frames(5);   // Opening, then Opened after 0.5 s
    anim->SetBool("Open", false);
    Frames(1);   // the blend back to Closed starts: Closed is entered, Opened not left yet
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_TRUE(anim->IsInState("Opened"));
    Frames(2);   // 0.25 s later the blend is over
    EXPECT_TRUE(anim->IsInState("Closed"));
    // Without a duration the old state is left before the new one is entered. The blend turns this
    // round: Closed is entered as it starts, and Opened is left when it ends.
    EXPECT_EQ(AnimTestRecorder::calls, (std::vector<std::string>{"enter Closed", "exit Closed", "enter Opening", "exit Opening",
                                                                 "enter Opened", "enter Closed", "exit Opened"}));
    // One recorder for each of Closed, Opening and Opened.
    EXPECT_EQ(anim->GetBehaviours<AnimTestRecorder>().size(), 3u);
}

TEST(AnimatorConditions, NumberConditionsCompareWithTheirThreshold) {
    struct Case {
        const char* when;
        float f;
        int i;
        bool fires;
    };
    // The values on the threshold itself show that > and < are strict: 0.5 does not pass Speed >
    // 0.5.
    const Case cases[] = {
        {"Speed > 0.5", 0.6f, 0, true}, {"Speed > 0.5", 0.5f, 0, false}, {"Speed < 0.5", 0.4f, 0, true},
        {"Speed < 0.5", 0.5f, 0, false}, {"Mode == 2", 0, 2, true}, {"Mode == 2", 0, 3, false},
        {"Mode != 2", 0, 3, true},       {"Mode != 2", 0, 2, false}, {"Mode > 1", 0, 2, true},
    };
    // Each case gets its own engine and controller, so no parameter or state carries over.
    for (const Case& c : cases) {
        Engine engine;
        AnimatorController ctl;
        ctl.AddParameter("Speed", AnimatorParameterType::Float).AddParameter("Mode", AnimatorParameterType::Int);
        ctl.AddState("A");
        ctl.AddState("B");
        AnimatorCondition cond;
        std::string error;
        ASSERT_TRUE(AnimatorController::ParseCondition(c.when, cond, error)) << error;
        ctl.AddTransition("A", "B").conditions.push_back(cond);
        // Comes after the states and transitions have been added, and before the controller is
        // handed to the animator.
        ASSERT_TRUE(ctl.Finalize(error)) << error;
        auto* anim = engine.CreateObject("X")->AddComponent<Animator>();
        anim->SetController(std::make_shared<AnimatorController>(ctl));
        anim->SetFloat("Speed", c.f);
        anim->SetInteger("Mode", c.i);
        // B has no transition out, so once it is reached it is still the current state at the
        // check.
        engine.RunFrames(2, 0.1f);
        EXPECT_EQ(anim->IsInState("B"), c.fires) << c.when << " with " << c.f << ", " << c.i;
    }
}

TEST(AnimatorController, BadControllerFilesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text has a single fault. The fourth shows that == is refused for a float parameter,
    // though the int Mode accepts it above; in the fifth a state may lead to itself, but the
    // transition needs something to set it off.
    const Case cases[] = {
        {"states:\n  - name: A\n    transitions:\n      - {to: B, when: [Open]}\n  - name: B\n", "door.yaml:4: unknown parameter \"Open\""},
        {"states:\n  - name: A\n    transitions:\n      - {to: C, exitTime: 1}\n", "door.yaml:4: transition from A to unknown state \"C\""},
        {"parameters:\n  - {name: P, type: bool}\nstates:\n  - name: A\n    transitions:\n      - {to: A, when: [P >]}\n",
         "door.yaml:6: \"P >\" is not a condition"},
        {"parameters:\n  - {name: P, type: float}\nstates:\n  - name: A\n    transitions:\n      - {to: A, when: [P == 1]}\n",
         "the condition does not fit the type of \"P\""},
        {"states:\n  - name: A\n    transitions:\n      - {to: A}\n", "has neither conditions nor an exit time"},
        {"states:\n  - name: A\n    behaviours:\n      - NoSuchBehaviour: {}\n", "door.yaml:4: unknown state behaviour class \"NoSuchBehaviour\""},
        {"states:\n  - name: A\n    behaviours:\n      - AnimTestRecorder: {colour: red}\n", "AnimTestRecorder has no field \"colour\""},
        {"states:\n  - name: A\n    clip: no_such_clip\n", "door.yaml:3: AnimationClip \"no_such_clip\" not found"},
        {"states: []\n", "states must be a non-empty list"},
        {"states:\n  - name: A\n  - name: A\n", "state \"A\" is declared twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, error)) << c.text;
        // Looks for a part of the message, so a case can leave out the file and line or the end of
        // the text.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(AnimatorContent, ShippedControllersLoad) {
    Engine engine;
    // Loads by asset name, so the content files must be within reach of the test run. A failure
    // does not stop the loop, and the other controller is still tried.
    for (const char* name : {"door_latch", "clown"}) {
        std::string error;
        auto p = Assets::Load(AnimatorController::kAssetKind, name, error);
        EXPECT_TRUE(p) << error;
    }
}

}  // namespace
