#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

// A behaviour that destroys something immediately from inside one of its callbacks or a message,
// the way a killing blow, a one-shot pick-up or a self-cleaning effect does. The engine's rule:
// the destruction takes effect at once for lookups and further callbacks, and the objects are
// freed when the operation that called the callback (activation, deactivation, adding a
// component, enabling, a message, a removal) has finished.
namespace {
enum class Victim { Object, Component, Parent, Child };

class TestDestroyer : public Behaviour {
    ENG_CLASS(TestDestroyer, Behaviour)
public:
    static inline std::string when;   // the hook that destroys
    static inline Victim victim = Victim::Object;
    static inline int fired = 0;

    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }
    void Start() override { Maybe("Start"); }
    void Update() override { Maybe("Update"); }
    void LateUpdate() override { Maybe("LateUpdate"); }
    void Boom() { Maybe("Boom"); }

    void Maybe(const char* hook) {
        probe::Note(name() + "." + hook);
        if (when != hook || fired) return;
        ++fired;
        Engine& e = *engine();
        switch (victim) {
            case Victim::Object: e.DestroyImmediate(&gameObject()); break;
            case Victim::Component: e.DestroyImmediate(this); break;
            case Victim::Parent: e.DestroyImmediate(transform().parent() ? transform().parent()->gameObject() : &gameObject()); break;
            case Victim::Child: e.DestroyImmediate(transform().childCount() ? transform().GetChild(0)->gameObject() : &gameObject()); break;
        }
    }
};
ENG_REGISTER(TestDestroyer)
void TestDestroyer::Bind(ClassBuilder<TestDestroyer>& c) { c.op("Boom", &TestDestroyer::Boom); }

// How the callback is reached.
enum class Trigger { AddComponent, Activate, Instantiate, Enable, Deactivate, Disable, Destroy, Send, Broadcast, Upwards, Frame };

struct Case {
    const char* hook;
    Trigger trigger;
    Victim victim;
};

const char* TriggerName(Trigger t) {
    const char* names[] = {"AddComponent", "Activate", "Instantiate", "Enable",    "Deactivate",
                           "Disable",      "Destroy",  "Send",        "Broadcast", "Upwards", "Frame"};
    return names[int(t)];
}
const char* VictimName(Victim v) {
    const char* names[] = {"object", "component", "parent", "child"};
    return names[int(v)];
}
}  // namespace

TEST(ReentrantDestroy, EveryCallbackAndMessageMayDestroyImmediately) {
    std::vector<Case> cases;
    for (Victim v : {Victim::Object, Victim::Component, Victim::Parent, Victim::Child}) {
        for (Trigger t : {Trigger::AddComponent, Trigger::Activate, Trigger::Instantiate}) {
            cases.push_back({"Awake", t, v});
            cases.push_back({"OnEnable", t, v});
        }
        cases.push_back({"OnEnable", Trigger::Enable, v});
        for (Trigger t : {Trigger::Deactivate, Trigger::Disable, Trigger::Destroy}) cases.push_back({"OnDisable", t, v});
        cases.push_back({"OnDestroy", Trigger::Destroy, v});
        for (Trigger t : {Trigger::Send, Trigger::Broadcast, Trigger::Upwards}) cases.push_back({"Boom", t, v});
        for (const char* hook : {"Start", "Update", "LateUpdate"}) cases.push_back({hook, Trigger::Frame, v});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hook) + " via " + TriggerName(c.trigger) + ", destroying the " + VictimName(c.victim));
        LogCapture log;
        Engine engine;
        probe::Clear();
        TestDestroyer::when = c.hook;
        TestDestroyer::victim = c.victim;
        TestDestroyer::fired = 0;

        // Parent / Mid (the destroyer, then a witness after it) / Child (a witness).
        GameObject* parent = engine.CreateObject("Parent");
        parent->AddComponent<TestProbe>()->perFrame = false;
        GameObject* mid = engine.CreateObject("Mid", parent);
        GameObject* child = engine.CreateObject("Child", mid);
        child->AddComponent<TestProbe>()->perFrame = false;
        Ref<GameObject> parentRef(parent), midRef(mid), childRef(child);
        // The destroyer may take its object with it while it is added: the witness goes on what is left.
        auto addBoth = [&] {
            if (midRef) midRef->AddComponent<TestDestroyer>();
            if (midRef)
                if (auto* w = midRef->AddComponent<TestProbe>()) w->perFrame = false;
        };

        switch (c.trigger) {
            case Trigger::AddComponent: addBoth(); break;
            case Trigger::Activate:
                TestDestroyer::when = "";
                mid->SetActive(false);
                addBoth();
                TestDestroyer::when = c.hook;
                mid->SetActive(true);
                break;
            case Trigger::Instantiate: {
                // A copy of Mid with its child under Parent stands in for Mid.
                TestDestroyer::when = "";
                addBoth();
                TestDestroyer::when = c.hook;
                Ref<GameObject> copy(engine.Instantiate(*mid, parent));
                engine.DestroyImmediate(midRef.get());
                midRef = copy;
                childRef = copy && copy->transform().childCount() ? Ref<GameObject>(copy->transform().GetChild(0)->gameObject())
                                                                  : Ref<GameObject>();
                break;
            }
            case Trigger::Enable: {
                TestDestroyer::when = "";
                addBoth();
                mid->GetComponent<TestDestroyer>()->SetEnabled(false);
                TestDestroyer::when = c.hook;
                mid->GetComponent<TestDestroyer>()->SetEnabled(true);
                break;
            }
            default: {
                std::string hook = TestDestroyer::when;
                TestDestroyer::when = "";
                addBoth();
                TestDestroyer::when = hook;
                if (c.trigger == Trigger::Deactivate) mid->SetActive(false);
                if (c.trigger == Trigger::Disable) mid->GetComponent<TestDestroyer>()->SetEnabled(false);
                if (c.trigger == Trigger::Destroy) engine.Destroy(mid);
                if (c.trigger == Trigger::Send) mid->SendMessage("Boom");
                if (c.trigger == Trigger::Broadcast) parent->BroadcastMessage("Boom");
                if (c.trigger == Trigger::Upwards) child->SendMessageUpwards("Boom");
            }
        }
        engine.RunFrames(2, 0.02f);

        EXPECT_EQ(TestDestroyer::fired, 1) << probe::Joined();
        // What was destroyed is gone, with everything below it; what was not stays.
        bool midGone = c.victim != Victim::Component && c.victim != Victim::Child;
        if (c.trigger == Trigger::Destroy) midGone = true;
        EXPECT_EQ(!parentRef, c.victim == Victim::Parent) << probe::Joined();
        EXPECT_EQ(!midRef, midGone) << probe::Joined();
        EXPECT_EQ(!childRef, midGone || c.victim == Victim::Child) << probe::Joined();
        if (midRef) {
            EXPECT_EQ(midRef->GetComponent<TestDestroyer>() == nullptr, c.victim == Victim::Component);
            EXPECT_NE(midRef->GetComponent<TestProbe>(), nullptr);
        }
        // Every component that woke and went was told once; none was told twice or after it went.
        auto count = [](const std::string& line) { return std::count(probe::Log().begin(), probe::Log().end(), line); };
        for (const char* n : {"Mid", "Child"}) {
            std::string name = n;
            bool gone = name == "Mid" ? !midRef : !childRef;
            EXPECT_LE(count(name + ".OnDisable"), count(name + ".OnEnable")) << probe::Joined();
            EXPECT_LE(count(name + ".OnDestroy"), count(name + ".Awake")) << probe::Joined();
            if (gone) {
                EXPECT_EQ(count(name + ".OnDisable"), count(name + ".OnEnable")) << probe::Joined();
                EXPECT_EQ(count(name + ".OnDestroy"), count(name + ".Awake")) << probe::Joined();
            }
        }
        EXPECT_EQ(log.Errors(), 0) << log.Dump();
    }
}
