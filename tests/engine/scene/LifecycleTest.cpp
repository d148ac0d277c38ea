/*
 * Checks when a behaviour's callbacks run and in what order. TestProbe writes a line to the shared
 * probe log for its callbacks, and tests compare the joined lines after changing enabled, active
 * or parent state, or after running frames. Waking, enabling and disabling happen inside the call
 * that causes them, while Start and the update callbacks wait for a frame. Tests clear the log
 * midway where earlier lines would get in the way.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

namespace {
constexpr float kDt = 0.02f;   // one fixed step per frame

// Takes the line by value so that the coroutine owns it: it is used a frame later, when a
// referenced temporary of the caller would be gone.
eng::Sequence NoteNextFrame(std::string line) {
    co_await NextFrame();
    probe::Note(line);
}

struct Lifecycle : ::testing::Test {
    LogCapture log;
    Engine engine;
    void SetUp() override { probe::Clear(); }
    // The probe has already woken by the time perFrame is set, if its object is active. With
    // perFrame false the probe leaves the update lines out of the log, but its onUpdate hook is
    // still called.
    TestProbe* Probe(const char* name, bool perFrame, GameObject* parent = nullptr) {
        auto* p = engine.CreateObject(name, parent)->AddComponent<TestProbe>();
        p->perFrame = perFrame;
        return p;
    }
};
}  // namespace

TEST_F(Lifecycle, AwakeRunsOnceWhenFirstActiveEvenIfDisabled) {
    GameObject* parent = engine.CreateObject("P");
    parent->SetActive(false);
    TestProbe* p = Probe("A", false, parent);
    p->SetEnabled(false);
    engine.Frame(kDt);
    EXPECT_EQ(probe::Joined(), "");   // under an inactive parent: not awake yet

    // Activating the parent wakes the child's behaviour within this call, without waiting for a
    // frame.
    parent->SetActive(true);
    EXPECT_EQ(probe::Joined(), "A.Awake");   // awake though disabled, and not enabled
    engine.RunFrames(3, kDt);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(probe::Joined(), "A.Awake");   // no Start while disabled, no second Awake
    EXPECT_FALSE(p->started());
    EXPECT_FALSE(p->isActiveAndEnabled());

    p->SetEnabled(true);
    EXPECT_EQ(probe::Joined(), "A.Awake A.OnEnable");
    // Enabling runs OnEnable at once, but Start comes only with the next frame.
    engine.Frame(kDt);
    EXPECT_EQ(probe::Joined(), "A.Awake A.OnEnable A.Start");
    p->SetEnabled(false);
    p->SetEnabled(true);
    engine.RunFrames(2, kDt);
    EXPECT_EQ(probe::Joined(), "A.Awake A.OnEnable A.Start A.OnDisable A.OnEnable");   // Start once
    EXPECT_TRUE(p->started());
}

TEST_F(Lifecycle, ComponentsAddedToAnActiveObjectWakeAtOnce) {
    GameObject* g = engine.CreateObject("G");
    auto* first = g->AddComponent<TestProbe>();
    EXPECT_EQ(probe::Joined(), "G.Awake G.OnEnable");
    auto* second = g->AddComponent<TestProbe>();
    ASSERT_EQ(g->components().size(), 2u);   // kept in the order they were added
    EXPECT_EQ(g->components()[0].get(), first);
    EXPECT_EQ(g->components()[1].get(), second);
    // With several matches, the component added first wins.
    EXPECT_EQ(g->GetComponent<TestProbe>(), first);
    EXPECT_EQ(g->GetComponents<TestProbe>(), (std::vector<TestProbe*>{first, second}));
    EXPECT_EQ(g->GetComponent("TestProbe"), first);
    // Lookup by class name also accepts a base class.
    EXPECT_EQ(g->GetComponent("Behaviour"), first);
}

TEST_F(Lifecycle, OnEnableAndOnDisableFollowEveryChangeOfEnabledAndActive) {
    GameObject* root = engine.CreateObject("R");
    GameObject* other = engine.CreateObject("Elsewhere");
    other->SetActive(false);
    TestProbe* p = Probe("C", false, root);
    GameObject* g = &p->gameObject();
    // Drops the lines from waking, so the first step starts with an empty log.
    probe::Clear();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* log;
    };
    // Each step starts from the state the one before it left, so the order matters. For example,
    // activating the parent logs nothing because the object itself was switched off one step
    // earlier; only activating it as well makes it active in the hierarchy. An empty string means
    // that no callback may run.
    const Step steps[] = {
        {"disable", [&] { p->SetEnabled(false); }, "C.OnDisable"},
        {"disable again", [&] { p->SetEnabled(false); }, ""},
        {"deactivate while disabled", [&] { g->SetActive(false); }, ""},
        {"enable while inactive", [&] { p->SetEnabled(true); }, ""},
        {"activate", [&] { g->SetActive(true); }, "C.OnEnable"},
        {"activate again", [&] { g->SetActive(true); }, ""},
        {"deactivate the parent", [&] { root->SetActive(false); }, "C.OnDisable"},
        {"deactivate self under it", [&] { g->SetActive(false); }, ""},
        {"activate the parent", [&] { root->SetActive(true); }, ""},
        {"activate self", [&] { g->SetActive(true); }, "C.OnEnable"},
        {"move under an inactive object", [&] { g->transform().SetParent(&other->transform()); }, "C.OnDisable"},
        {"move to the top", [&] { g->transform().SetParent(nullptr); }, "C.OnEnable"},
    };
    for (const auto& s : steps) {
        probe::Clear();
        s.act();
        EXPECT_EQ(probe::Joined(), s.log) << s.what;
    }
    EXPECT_TRUE(p->isActiveAndEnabled());
}

TEST_F(Lifecycle, TheFrameRunsItsStepsInOrder) {
    TestProbe* m = Probe("M", true);
    TestProbe* v = Probe("V", false);
    // The hooks capture locals by reference, which works because they run inside the Frame calls
    // of this test. Ping is scheduled at 0.02 seconds and due at 0.035, so it misses frame 1 and
    // runs in frame 2 at 0.04.
    m->onUpdate = [&](TestProbe& self) {
        if (Time::frameCount != 1) return;
        self.Invoke("Ping", 0.015f);                          // due in frame 2
        self.StartSequence(NoteNextFrame("M.Sequence"));
    };
    m->onLateUpdate = [&](TestProbe&) {
        if (Time::frameCount == 1) Probe("L", false);         // starts next frame
        if (Time::frameCount == 2) engine.Destroy(&v->gameObject());
    };
    probe::Clear();
    engine.Frame(kDt);
    // The first frame has no FixedUpdate. L wakes at once during LateUpdate, but the starts of
    // this frame are already over.
    EXPECT_EQ(probe::Joined(), "M.Start V.Start M.Update M.LateUpdate L.Awake L.OnEnable M.OnGUI");
    probe::Clear();
    engine.Frame(kDt);
    // Fixed steps come before the starts, and scheduled calls and sequences between Update and
    // LateUpdate. The object destroyed in LateUpdate is removed before OnGUI.
    EXPECT_EQ(probe::Joined(),
              "M.FixedUpdate L.Start M.Update M.Ping M.Sequence M.LateUpdate V.OnDisable V.OnDestroy M.OnGUI");
}

TEST_F(Lifecycle, BehavioursCreatedDuringUpdateStartAndUpdateFromTheNextFrame) {
    TestProbe* spawner = Probe("S", false);
    spawner->onUpdate = [&](TestProbe&) {
        if (Time::frameCount == 1) Probe("New", true);
    };
    probe::Clear();
    engine.Frame(kDt);
    EXPECT_EQ(probe::Joined(), "S.Start New.Awake New.OnEnable");
    probe::Clear();
    engine.Frame(kDt);
    // New has no FixedUpdate here because the fixed step comes before the starts, when New has not
    // started yet.
    EXPECT_EQ(probe::Joined(), "New.Start New.Update New.LateUpdate New.OnGUI");
}

TEST_F(Lifecycle, UpdatesRunInCreationOrderForEnabledBehavioursOnActiveObjects) {
    GameObject* x = engine.CreateObject("X");
    GameObject* y = engine.CreateObject("Y");
    GameObject* z = engine.CreateObject("Z");
    auto* py = y->AddComponent<TestProbe>();
    x->AddComponent<TestProbe>();
    z->AddComponent<TestProbe>();
    auto* px2 = x->AddComponent<TestProbe>();
    // Gets the Start calls out of the way, so the next frame shows the update passes alone.
    engine.Frame(kDt);
    probe::Clear();
    engine.Frame(kDt);
    // The order is that of the components, not of their objects: Y leads although X was created
    // first, and X's second probe comes after Z's. Each pass goes through all four before the next
    // pass begins.
    EXPECT_EQ(probe::Joined(), "Y.FixedUpdate X.FixedUpdate Z.FixedUpdate X.FixedUpdate Y.Update X.Update Z.Update X.Update "
                               "Y.LateUpdate X.LateUpdate Z.LateUpdate X.LateUpdate Y.OnGUI X.OnGUI Z.OnGUI X.OnGUI");
    probe::Clear();
    py->SetEnabled(false);
    z->SetActive(false);
    px2->SetEnabled(false);
    engine.Frame(kDt);
    // The first three lines come from the changes themselves. The remaining X lines belong to X's
    // first probe, the only one still enabled on an active object.
    EXPECT_EQ(probe::Joined(), "Y.OnDisable Z.OnDisable X.OnDisable X.FixedUpdate X.Update X.LateUpdate X.OnGUI");
}
