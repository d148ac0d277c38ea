/*
 * Checks how messages find operations by name and pass them an argument. Receivers append a line
 * to the global gGot, and tests compare that list to see who was called, in what order and with
 * which converted value. The captured log shows the other side: a mismatched argument, or a
 * missing receiver that was required, is reported as an error. Sending goes to one object,
 * broadcasting down through its children, and upwards through its parents.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using namespace eng;

namespace {
// Entries read "G:a Ping": object, receiver tag, then the operation with its value. It is shared
// by the whole file, so SetUp empties it before each test.
std::vector<std::string> gGot;

// Has operations with different parameter types, so that the table of arguments can try matching
// and mismatching values on each.
class TestReceiver : public Behaviour {
    ENG_CLASS(TestReceiver, Behaviour)
public:
    // A label for this receiver, not the tag of its object. It tells apart two receivers on the
    // same object.
    std::string tag = "R";
    void Note(const std::string& s) { gGot.push_back(name() + ":" + tag + " " + s); }
    void Ping() { Note("Ping"); }
    void Hit(int n) { Note("Hit " + std::to_string(n)); }
    void Scale(float f) { Note(fmt::format("Scale {}", f)); }
    void Say(std::string s) { Note("Say " + s); }
    void Flag(bool b) { Note(b ? "Flag true" : "Flag false"); }
    void Move(Vec3 v) { Note(fmt::format("Move {} {} {}", v.x, v.y, v.z)); }
    // Null is a valid argument for an object parameter, so it gets a text of its own. Grab does
    // the same for a component.
    void Take(GameObject* g) { Note(std::string("Take ") + (g ? g->name() : "none")); }
    void Grab(TestReceiver* r) { Note(std::string("Grab ") + (r ? r->tag : "none")); }
    // Destroy only marks the object, so this behaviour is still alive when the method returns.
    void Vanish() {
        Note("Vanish");
        Engine::Current().Destroy(&gameObject());
    }
};
ENG_REGISTER(TestReceiver)
void TestReceiver::Bind(ClassBuilder<TestReceiver>& c) {
    // Messages look operations up by these strings. The parameter type comes from the method's own
    // signature, so changing a signature changes which arguments are accepted.
    c.op("Ping", &TestReceiver::Ping)
        .op("Hit", &TestReceiver::Hit)
        .op("Scale", &TestReceiver::Scale)
        .op("Say", &TestReceiver::Say)
        .op("Flag", &TestReceiver::Flag)
        .op("Move", &TestReceiver::Move)
        .op("Take", &TestReceiver::Take)
        .op("Grab", &TestReceiver::Grab)
        .op("Vanish", &TestReceiver::Vanish);
}

// Has no operations at all: skipped by every message.
class TestDeaf : public Behaviour {
    ENG_CLASS(TestDeaf, Behaviour)
};
ENG_REGISTER(TestDeaf)
void TestDeaf::Bind(ClassBuilder<TestDeaf>&) {}

struct Messages : ::testing::Test {
    LogCapture log;
    Engine engine;
    void SetUp() override { gGot.clear(); }
    // Sets the tag after adding, since AddComponent takes no arguments here.
    TestReceiver* Receiver(GameObject* g, const char* tag) {
        auto* r = g->AddComponent<TestReceiver>();
        r->tag = tag;
        return r;
    }
};
using Got = std::vector<std::string>;
}  // namespace

TEST_F(Messages, SendMessageReachesEveryComponentWithTheOperationInOrderEnabledOrNot) {
    GameObject* g = engine.CreateObject("G");
    Receiver(g, "a")->SetEnabled(false);
    g->AddComponent<TestDeaf>();
    Receiver(g, "b");
    g->SendMessage("Ping");
    // The disabled receiver is reached, and the component without operations between the two does
    // not end the delivery.
    EXPECT_EQ(gGot, (Got{"G:a Ping", "G:b Ping"}));
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(Messages, AnInactiveObjectReceivesNothing) {
    GameObject* g = engine.CreateObject("G");
    Receiver(g, "a");
    GameObject* child = engine.CreateObject("Child", g);
    Receiver(child, "c");
    g->SetActive(false);
    // An active object without a receiver would log an error with this option; an inactive one
    // must stay silent, as the error count below shows.
    g->SendMessage("Ping", {}, SendOptions::RequireReceiver);
    g->BroadcastMessage("Ping");
    child->SendMessageUpwards("Ping");
    EXPECT_TRUE(gGot.empty());
    EXPECT_EQ(log.Errors(), 0);   // nothing happens at all, not even the missing-receiver error
}

TEST_F(Messages, BroadcastGoesDownAndUpwardsGoesUp) {
    GameObject* root = engine.CreateObject("Root");
    GameObject* a = engine.CreateObject("A", root);
    GameObject* a1 = engine.CreateObject("A1", a);
    GameObject* b = engine.CreateObject("B", root);
    GameObject* off = engine.CreateObject("Off", root);
    for (GameObject* g : {root, a, a1, b, off}) Receiver(g, "r");
    off->SetActive(false);
    root->BroadcastMessage("Hit", Value(1));
    // A1 comes before B: each branch is finished before the next sibling begins. Off is inactive
    // and is passed over.
    EXPECT_EQ(gGot, (Got{"Root:r Hit 1", "A:r Hit 1", "A1:r Hit 1", "B:r Hit 1"}));
    gGot.clear();
    a1->SendMessageUpwards("Hit", Value(2));
    // Going upwards starts with the object itself and ends at the root.
    EXPECT_EQ(gGot, (Got{"A1:r Hit 2", "A:r Hit 2", "Root:r Hit 2"}));
    gGot.clear();
    a->SendMessage("Hit", Value(3));   // the object alone
    EXPECT_EQ(gGot, Got{"A:r Hit 3"});
}

TEST_F(Messages, ARequiredReceiverThatNobodyHasLogsOneError) {
    GameObject* g = engine.CreateObject("G");
    g->AddComponent<TestDeaf>();
    GameObject* child = engine.CreateObject("Child", g);
    Receiver(child, "c");
    g->SendMessage("Nope");   // optional: silence
    g->BroadcastMessage("Nope");
    EXPECT_TRUE(log.Lines().empty());
    // The same message again, now with the option that turns a missing receiver into an error.
    g->SendMessage("Nope", Value(3), SendOptions::RequireReceiver);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "SendMessage Nope has no receiver!");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    // Broadcast and upwards count every object they reach.
    Log::Clear();
    // G itself has only the deaf component, but the child's receiver is enough for a broadcast.
    g->BroadcastMessage("Ping", {}, SendOptions::RequireReceiver);
    child->SendMessageUpwards("Ping", {}, SendOptions::RequireReceiver);
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    g->SendMessage("Ping", {}, SendOptions::RequireReceiver);   // the child's receiver does not count here
    EXPECT_EQ(log.Count("SendMessage Ping has no receiver!"), 1);
    // One line from the broadcast and one from the upward message; the last SendMessage reached
    // nobody.
    EXPECT_EQ(gGot, (Got{"Child:c Ping", "Child:c Ping"}));
}

TEST_F(Messages, ArgumentsConvertBetweenNumbersAndMismatchesCallNothing) {
    GameObject* g = engine.CreateObject("G");
    GameObject* other = engine.CreateObject("Other");
    TestReceiver* otherReceiver = Receiver(other, "o");
    Receiver(g, "a");
    Receiver(g, "b");
    struct Case {
        const char* op;
        Value arg;
        const char* got;   // what each receiver notes; null: a mismatch
    };
    // Floats are cut toward zero for an int parameter, so 2.9 gives 2 and -2.9 gives -2. Numbers
    // and bools do not convert into each other, and text is not parsed. An empty value passes as a
    // null object but not as a number. An object stands for a component only if it has one: the
    // last case is a mismatch, not a null.
    const Case cases[] = {
        {"Ping", Value(), "Ping"},
        {"Ping", Value(5), "Ping"},   // no parameter: the argument is ignored
        {"Ping", Value("text"), "Ping"},
        {"Hit", Value(7), "Hit 7"},
        {"Hit", Value(2.9f), "Hit 2"},
        {"Hit", Value(-2.9f), "Hit -2"},
        {"Scale", Value(4), "Scale 4"},
        {"Scale", Value(0.5f), "Scale 0.5"},
        {"Say", Value("boo"), "Say boo"},
        {"Flag", Value(true), "Flag true"},
        {"Move", Value(Vec3(1, 2, 3)), "Move 1 2 3"},
        {"Take", Value(other), "Take Other"},
        {"Take", Value(otherReceiver), "Take Other"},   // a component stands for its object
        {"Take", Value(), "Take none"},
        {"Grab", Value(other), "Grab o"},               // an object stands for its component
        {"Hit", Value(), nullptr},
        {"Hit", Value("7"), nullptr},
        {"Hit", Value(true), nullptr},
        {"Hit", Value(Vec3(1)), nullptr},
        {"Scale", Value("x"), nullptr},
        {"Say", Value(3), nullptr},
        {"Flag", Value(1), nullptr},
        {"Move", Value(2.0f), nullptr},
        {"Take", Value(4), nullptr},
        {"Grab", Value(engine.CreateObject("NoReceiver")), nullptr},
    };
    for (const auto& c : cases) {
        // Adds the operation and its argument to any failure message, which would otherwise not
        // tell which row failed.
        SCOPED_TRACE(testing::Message() << c.op << " " << c.arg.ToString());
        // All rows use the same two receivers, so both logs must be emptied before each row.
        gGot.clear();
        Log::Clear();
        g->SendMessage(c.op, c.arg);
        if (c.got) {
            // Both receivers must have been called, in the order they were added.
            EXPECT_EQ(gGot, (Got{std::string("G:a ") + c.got, std::string("G:b ") + c.got}));
            EXPECT_EQ(log.Errors(), 0) << log.Dump();
        } else {
            EXPECT_TRUE(gGot.empty());
            // A mismatch on the first receiver does not end the delivery; the second one is tried
            // and reports its own error.
            EXPECT_EQ(log.Errors(), 2) << log.Dump();   // one per receiver
            EXPECT_TRUE(log.Contains(c.op)) << log.Dump();
        }
    }
}

TEST_F(Messages, AReceiverThatDestroysItsObjectStopsTheRest) {
    GameObject* root = engine.CreateObject("Root");
    GameObject* a = engine.CreateObject("A", root);
    Receiver(a, "first");
    Receiver(a, "second");
    GameObject* b = engine.CreateObject("B", root);
    Receiver(b, "b");
    // The objects are only marked while the broadcast is under way, so the walk can go on from A
    // to B.
    root->BroadcastMessage("Vanish");
    // A's first receiver marks A: its second receiver is skipped; B is reached.
    EXPECT_EQ(gGot, (Got{"A:first Vanish", "B:b Vanish"}));
    engine.Frame(1 / 60.f);
    // The frame removes the marked objects, and both A and B are gone from their parent.
    EXPECT_EQ(root->transform().childCount(), 0u);
}

TEST_F(Messages, BroadcastToAllReachesEveryActiveRoot) {
    Receiver(engine.CreateObject("One"), "1");
    GameObject* two = engine.CreateObject("Two");
    // Two has no receiver of its own, so its child is reached only if the message goes down from
    // each root.
    Receiver(engine.CreateObject("Inner", two), "i");
    // The reference returned by gameObject() allows switching the object off in the same
    // statement, after its receiver was added.
    Receiver(engine.CreateObject("Off"), "x")->gameObject().SetActive(false);
    engine.BroadcastToAll("Ping");
    EXPECT_EQ(gGot, (Got{"One:1 Ping", "Inner:i Ping"}));
}
