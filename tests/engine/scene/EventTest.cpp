/*
 * Exercises Event, a behaviour field that runs a configured list of calls and then the listeners
 * added in code. Configuration passes through the type's set and get as Value records, each naming
 * a target object, a component class and an operation. Targets append what they hear to one global
 * list, which the fixture empties before each test, so a single comparison checks both which calls
 * ran and in what order.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"

using namespace eng;

namespace {
std::vector<std::string> gHeard;

// Its operations take nothing, a float and a string, so the tests can cover calls with and without
// an argument and one of the wrong type.
class TestEventTarget : public Behaviour {
    ENG_CLASS(TestEventTarget, Behaviour)
public:
    void Open() { gHeard.push_back(name() + " Open"); }
    void SetLevel(float v) { gHeard.push_back(fmt::format("{} SetLevel {}", name(), v)); }
    void Say(std::string s) { gHeard.push_back(name() + " Say " + s); }
};
ENG_REGISTER(TestEventTarget)
void TestEventTarget::Bind(ClassBuilder<TestEventTarget>& c) {
    // A call's op is matched against the names bound here; a name that is not bound, such as
    // "Close", is refused at configuration.
    c.op("Open", &TestEventTarget::Open).op("SetLevel", &TestEventTarget::SetLevel).op("Say", &TestEventTarget::Say);
}

class TestEventSource : public Behaviour {
    ENG_CLASS(TestEventSource, Behaviour)
public:
    Event onPress;
};
ENG_REGISTER(TestEventSource)
void TestEventSource::Bind(ClassBuilder<TestEventSource>& c) { c.field("onPress", &TestEventSource::onPress); }

Value Call(GameObject* target, const char* component, const char* op, Value arg = {}) {
    Value rec;
    rec.kind = Value::Kind::Record;
    rec.fields = {{"target", Value(target)}, {"component", Value(component)}, {"op", Value(op)}};
    // The key is left out when there is no argument, which lets the call receive the value passed
    // to Invoke instead.
    if (!arg.IsNone()) rec.fields.push_back({"arg", arg});
    return rec;
}

// Initialisers run in declaration order, so the engine must stay above the objects it creates.
struct Events : ::testing::Test {
    LogCapture log;
    Engine engine;
    GameObject* door = engine.CreateObject("Door");
    GameObject* lamp = engine.CreateObject("Lamp");
    TestEventSource* source = engine.CreateObject("Button")->AddComponent<TestEventSource>();
    const TypeInfo* type = TypeOf<Event>();
    void SetUp() override {
        gHeard.clear();
        door->AddComponent<TestEventTarget>();
        lamp->AddComponent<TestEventTarget>();
    }
    // Sets the whole list in one go and returns whether it was accepted; the error text is copied
    // out only if the caller asks for it.
    bool Configure(std::vector<Value> calls, std::string* error = nullptr) {
        std::string e;
        bool ok = type->set(&source->onPress, Value::List(std::move(calls)), e);
        if (error) *error = e;
        return ok;
    }
};
}  // namespace

TEST_F(Events, ConfiguredCallsRunInOrderThenListeners) {
    // The third call names no component, so the operation is found on the target by its name
    // alone. The fourth has no argument and ends up with Invoke's 0.25, while the second keeps its
    // own 0.5.
    ASSERT_TRUE(Configure({Call(door, "TestEventTarget", "Open"), Call(lamp, "TestEventTarget", "SetLevel", Value(0.5f)),
                           Call(lamp, "", "Say", Value("hi")), Call(door, "TestEventTarget", "SetLevel")}));
    int plain = 0;
    float withValue = 0;
    source->onPress.AddListener([&] { ++plain; gHeard.push_back("listener"); });
    source->onPress.AddListener([&](const Value& v) { withValue = v.AsFloat(); });
    EXPECT_EQ(source->onPress.listenerCount(), 2u);
    source->onPress.Invoke(Value(0.25f));   // given to calls without an argument of their own
    EXPECT_EQ(gHeard, (std::vector<std::string>{"Door Open", "Lamp SetLevel 0.5", "Lamp Say hi", "Door SetLevel 0.25",
                                                "listener"}));
    EXPECT_EQ(plain, 1);
    EXPECT_FLOAT_EQ(withValue, 0.25f);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();

    Value read = type->get(&source->onPress);
    ASSERT_EQ(read.list.size(), 4u);
    // Reading back gives the same record, with the target shown by its object name.
    EXPECT_EQ(read.list[1].ToString(), "{target: Lamp, component: \"TestEventTarget\", op: \"SetLevel\", arg: 0.5}");
    source->onPress.RemoveAllListeners();
    EXPECT_EQ(source->onPress.listenerCount(), 0u);
}

TEST_F(Events, BadConfigurationsAreRefused) {
    struct Case {
        std::vector<Value> calls;
        const char* errorPart;
    };
    const Case cases[] = {
        {{Call(door, "NoSuchClass", "Open")}, "unknown component class \"NoSuchClass\""},
        {{Call(door, "TestEventTarget", "Close")}, "has no operation \"Close\""},
        {{Call(door, "TestEventTarget", "")}, "needs an op"},
        {{Value(3)}, "expected a call"},
    };
    // A good configuration goes in first, so the end of the test can tell a refused set from one
    // that wiped the list.
    ASSERT_TRUE(Configure({Call(door, "TestEventTarget", "Open")}));
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Configure(c.calls, &error));
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    std::string error;
    // A value that is not a list at all is refused as well.
    EXPECT_FALSE(type->set(&source->onPress, Value(5), error));
    ASSERT_EQ(source->onPress.calls.size(), 1u);   // the last good configuration stays
}

TEST_F(Events, CallsThatCannotRunAreReportedAndTheRestGoOn) {
    // The text argument for SetLevel is accepted here; the mismatch with float only surfaces when
    // the call runs.
    ASSERT_TRUE(Configure({Call(lamp, "TestEventTarget", "Open"), Call(door, "TestEventTarget", "SetLevel", Value("x")),
                           Call(door, "TestEventTarget", "Open")}));
    engine.DestroyImmediate(lamp);
    source->onPress.Invoke();
    // The first two calls fail for different reasons, and neither keeps the third from running.
    EXPECT_EQ(gHeard, std::vector<std::string>{"Door Open"});
    EXPECT_EQ(log.Count("no longer exists"), 1) << log.Dump();
    EXPECT_EQ(log.Errors(), 1) << log.Dump();   // the mismatched argument
}
