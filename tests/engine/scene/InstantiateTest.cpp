/*
 * Checks that instantiating a template or a live object gives an independent copy whose handles
 * lead to the right objects. The fixture clears the probe log and parses the YAML text into a
 * template before each test. Tests then call Instantiate and compare field values, hierarchy and
 * the lines that callbacks wrote to the shared probe log. TestLinker holds handles in several
 * shapes (plain, component, list, record, event), so a shape that copying forgets shows up as a
 * pointer into the original.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

namespace {
// A record nested in a behaviour. Its handle sits one level below the component's own fields, so
// redirecting handles has to descend into records too. The names bound here are the keys used
// under record in kCrate.
struct TestLinkRecord {
    Ref<GameObject> who;
    int n = 0;
    static void BindRecord(RecordBuilder<TestLinkRecord>& r) { r.field("who", &TestLinkRecord::who).field("n", &TestLinkRecord::n); }
};

// Carries the field kinds that a copy must handle. A handle to something inside the copied tree
// must move to the copy's counterpart, while one to an object outside must stay as it is.
class TestLinker : public Behaviour {
    ENG_CLASS(TestLinker, Behaviour)
public:
    Ref<GameObject> self, child, outside;
    Ref<TestLinker> peer;
    std::vector<Ref<GameObject>> list;
    int count = 0;
    std::vector<int> nums;
    TestLinkRecord record;
    Event onUse;
    int runtime = 0;   // not reflected: state of the running behaviour only

    void Awake() override { probe::Note(name() + ".Linker.Awake"); }
    void OnEnable() override { probe::Note(name() + ".Linker.OnEnable"); }
    void Ping() { probe::Note(name() + ".Linker.Ping"); }
    // Never finishes, so a sequence started from it is still running whenever the test counts
    // sequences.
    Sequence Idle() {
        for (;;) co_await NextFrame();
    }
};
ENG_REGISTER(TestLinker)
void TestLinker::Bind(ClassBuilder<TestLinker>& c) {
    // These names are the keys that kCrate uses, so renaming one breaks the text. The runtime
    // field is left out on purpose, and a copy is expected to have it at its initial 0. Ping needs
    // its op entry because the onUse event refers to it by name.
    c.field("self", &TestLinker::self)
        .field("child", &TestLinker::child)
        .field("outside", &TestLinker::outside)
        .field("peer", &TestLinker::peer)
        .field("list", &TestLinker::list)
        .field("count", &TestLinker::count)
        .field("nums", &TestLinker::nums)
        .field("record", &TestLinker::record)
        .field("onUse", &TestLinker::onUse)
        .op("Ping", &TestLinker::Ping);
}

// Handle paths start at the crate's root and not at the object that holds them: "." is Crate,
// "Lid/Latch" is the grandchild, and the linker on Lid names its own object as "Lid" and not ".".
// For a component field such as peer, the path names the object that carries the component.
const char* kCrate = R"(
name: Crate
tag: Box
layer: 5
position: [1, 2, 3]
components:
  - TestLinker:
      self: .
      child: Lid
      peer: Lid
      list: [., Lid/Latch]
      count: 4
      nums: [1, 2]
      record: {who: Lid/Latch, n: 9}
      onUse: [{target: Lid, component: TestLinker, op: Ping}]
  - TestProbe: {perFrame: false, enabled: false, value: 3}
children:
  - name: Lid
    position: [0, 1, 0]
    components:
      - TestLinker: {self: Lid}
    children:
      - name: Latch
        active: false
        components:
          - TestProbe: {perFrame: false}
)";

// Builds a fresh template for each test, so a test may change crate without affecting the next
// one.
struct Instantiating : ::testing::Test {
    LogCapture log;
    Engine engine;
    std::shared_ptr<Template> crate;
    void SetUp() override {
        probe::Clear();
        std::string error;
        crate = SceneBuilder::BuildTemplate(kCrate, "Crate", "Crate.yaml", error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // crate without checking it.
        ASSERT_TRUE(crate) << error;
    }
};
}  // namespace

TEST_F(Instantiating, ATemplateNeverRuns) {
    // Three frames would be enough for any wake, start or update to reach the log if the
    // template's behaviours took part in the scene.
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(probe::Joined(), "");
    EXPECT_EQ(engine.scene().Find("Crate"), nullptr);
    EXPECT_TRUE(crate->root().isTemplate());
    // The text marks only Latch as inactive, so the root counts as inactive here because it is a
    // template, not because of its own flag.
    EXPECT_FALSE(crate->root().activeInHierarchy());
}

TEST_F(Instantiating, TheCopyKeepsNameValuesAndOrderAndPointsInsideItself) {
    GameObject* copy = engine.Instantiate(*crate);
    ASSERT_NE(copy, nullptr);
    // Awake and OnEnable ran inside Instantiate; the disabled probe only woke; the inactive latch did not.
    EXPECT_EQ(probe::Joined(), "Crate.Linker.Awake Crate.Linker.OnEnable Crate.Awake Lid.Linker.Awake Lid.Linker.OnEnable");

    EXPECT_EQ(copy->name(), "Crate");
    EXPECT_EQ(copy->tag(), "Box");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
    EXPECT_FALSE(copy->isTemplate());
    GameObject* lid = copy->transform().Find("Lid")->gameObject();
    GameObject* latch = copy->transform().Find("Lid/Latch")->gameObject();
    // World position: Lid's local (0, 1, 0) added to the crate's (1, 2, 3).
    EXPECT_EQ(lid->transform().position(), Vec3(1, 3, 3));
    EXPECT_FALSE(latch->activeSelf());

    ASSERT_EQ(copy->components().size(), 2u);
    // Components keep the order of the text, which is why the linker is expected at index 0 and
    // the probe at index 1.
    auto* linker = dynamic_cast<TestLinker*>(copy->components()[0].get());
    auto* probe = dynamic_cast<TestProbe*>(copy->components()[1].get());
    ASSERT_TRUE(linker && probe);
    EXPECT_FALSE(probe->enabled());
    EXPECT_EQ(probe->value, 3);
    EXPECT_EQ(linker->count, 4);
    EXPECT_EQ(linker->nums, (std::vector<int>{1, 2}));
    EXPECT_EQ(linker->record.n, 9);

    EXPECT_EQ(linker->self.get(), copy);
    EXPECT_EQ(linker->child.get(), lid);
    // The text gives only the object's path; the field's type decides that the linker on Lid is
    // meant.
    EXPECT_EQ(linker->peer.get(), lid->GetComponent<TestLinker>());
    ASSERT_EQ(linker->list.size(), 2u);
    EXPECT_EQ(linker->list[0].get(), copy);
    EXPECT_EQ(linker->list[1].get(), latch);
    EXPECT_EQ(linker->record.who.get(), latch);
    ASSERT_EQ(linker->onUse.calls.size(), 1u);
    EXPECT_EQ(linker->onUse.calls[0].target.get(), lid);
    EXPECT_EQ(lid->GetComponent<TestLinker>()->self.get(), lid);

    linker->onUse.Invoke();
    // The wake lines are still in the log, so the argument narrows the result to the ping. It must
    // come from the copy's Lid and appear once.
    EXPECT_EQ(probe::Joined("Lid.Linker.Ping"), "Lid.Linker.Ping");

    // A second copy points into itself, not into the first.
    GameObject* again = engine.Instantiate(*crate);
    auto* linker2 = again->GetComponent<TestLinker>();
    EXPECT_EQ(linker2->self.get(), again);
    EXPECT_NE(linker2->child.get(), lid);
    EXPECT_EQ(linker2->child.get(), again->transform().Find("Lid")->gameObject());
    // The copies own their values.
    linker->nums.push_back(3);
    // Changing the template after the copy was made must not reach the copy: linker2 keeps its 4,
    // and its nums keep two entries although the first copy now has three.
    crate->root().GetComponent<TestLinker>()->count = 99;
    EXPECT_EQ(linker2->nums.size(), 2u);
    EXPECT_EQ(linker2->count, 4);
}

TEST_F(Instantiating, ALiveObjectCopiesWithoutItsRuntimeStateAndKeepsOutsideHandles) {
    GameObject* world = engine.CreateObject("World");
    GameObject* original = engine.CreateObject("Original");
    GameObject* part = engine.CreateObject("Part", original);
    auto* linker = original->AddComponent<TestLinker>();
    linker->outside = world;
    linker->child = part;
    linker->count = 7;
    linker->runtime = 5;
    // Due after a full second, so the 0.02 second frame below leaves it pending when the copy is
    // taken.
    linker->Invoke("Ping", 1);
    linker->StartSequence(linker->Idle());
    auto* gone = original->AddComponent<TestProbe>();
    engine.Destroy(gone);   // marked: not copied
    engine.Frame(0.02f);

    GameObject* copy = engine.Instantiate(*original);
    auto* c = copy->GetComponent<TestLinker>();
    EXPECT_EQ(copy->name(), "Original");
    EXPECT_EQ(copy->components().size(), 1u);
    // World is not part of the copied tree, so the handle keeps its target. Part is, so child must
    // lead to the new Part.
    EXPECT_EQ(c->outside.get(), world);
    EXPECT_EQ(c->child.get(), copy->transform().Find("Part")->gameObject());
    EXPECT_NE(c->child.get(), part);
    EXPECT_EQ(c->count, 7);
    EXPECT_EQ(c->runtime, 0);
    EXPECT_FALSE(c->IsInvoking());
    EXPECT_TRUE(linker->IsInvoking("Ping"));
    // The one sequence is the original's Idle; the copy starts without any.
    EXPECT_EQ(engine.runningSequences(), 1u);
    EXPECT_EQ(copy->transform().parent(), nullptr);
}

TEST_F(Instantiating, PoseAndParentAreSetOnTheCopy) {
    GameObject* shelf = engine.CreateObject("Shelf");
    shelf->transform().SetPosition({10, 0, 0});
    engine.CreateObject("Other", shelf);
    GameObject* a = engine.Instantiate(*crate, shelf);   // the template's pose becomes local
    EXPECT_EQ(a->transform().parent(), &shelf->transform());
    // The copy is appended after Other, which was already a child of the shelf.
    EXPECT_EQ(shelf->transform().children().back(), a);
    // The template's (1, 2, 3) is taken relative to the shelf at (10, 0, 0), which gives (11, 2,
    // 3).
    EXPECT_EQ(a->transform().position(), Vec3(11, 2, 3));
    Quat turn = math::Euler(0, 90, 0);
    GameObject* b = engine.Instantiate(*crate, Vec3(0, 5, 0), turn, shelf);   // world pose
    // Here the pose is given in world space, so the local offset has to cancel the shelf's 10 in
    // x. The comparison allows for rounding in that conversion.
    EXPECT_LT(glm::length(b->transform().position() - Vec3(0, 5, 0)), 1e-4f);
    EXPECT_LT(math::Angle(b->transform().rotation(), turn), 0.01f);
    EXPECT_EQ(b->transform().parent(), &shelf->transform());
    // The free function takes no engine and still works here, with the fixture's engine alive. The
    // quaternion is the identity, with w first.
    EXPECT_EQ(Instantiate(*crate, Vec3(1), Quat(1, 0, 0, 0))->transform().position(), Vec3(1));
}

TEST_F(Instantiating, AnInactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
    crate->root().SetActive(false);
    GameObject* copy = engine.Instantiate(*crate);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(probe::Joined(), "");
    copy->SetActive(true);
    // The wake calls were postponed, not lost: activation runs them inside SetActive, in the same
    // order as for an active original.
    EXPECT_EQ(probe::Joined(), "Crate.Linker.Awake Crate.Linker.OnEnable Crate.Awake Lid.Linker.Awake Lid.Linker.OnEnable");
}
