/*
 * Pins down how objects and components leave a scene: Destroy marks them at once and removes them
 * at the end of the frame, a delayed Destroy waits first, and DestroyImmediate does it all inside
 * the call. The tests build probes that note their callbacks as "Name.Callback" in a shared log,
 * step the engine by hand and compare the joined log. That log outlives a test, so SetUp clears
 * it, and tests clear it again to drop what their setup noted. Ref handles show when something is
 * really gone, as opposed to merely marked.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

namespace {
constexpr float kDt = 0.02f;

// Takes the line by value so the coroutine frame owns a copy; a reference to the caller's
// temporary would dangle after the first suspension. The loop has no exit, so the sequence ends
// only when something else ends it.
eng::Sequence NoteEveryFrame(std::string line) {
    for (;;) {
        co_await NextFrame();
        probe::Note(line);
    }
}

// Members are destroyed in reverse order, so the log outlives the engine and still captures what
// its teardown reports.
struct Destroying : ::testing::Test {
    LogCapture log;
    Engine engine;
    void SetUp() override { probe::Clear(); }
    // With perFrame false the probe keeps Update and FixedUpdate out of the log, but its onUpdate
    // hook still runs, which the killer relies on.
    TestProbe* Probe(const char* name, bool perFrame, GameObject* parent = nullptr) {
        auto* p = engine.CreateObject(name, parent)->AddComponent<TestProbe>();
        p->perFrame = perFrame;
        return p;
    }
};
}  // namespace

TEST_F(Destroying, MarksAtOnceAndRemovesAtTheEndOfTheFrame) {
    // Created before the victim so that its Update runs first and can mark the victim ahead of the
    // victim's own Update.
    TestProbe* killer = Probe("Killer", false);
    TestProbe* victim = Probe("Victim", true);
    victim->gameObject().SetTag("Prey");
    Ref<GameObject> handle(&victim->gameObject());
    Ref<TestProbe> probeHandle(victim);
    victim->InvokeRepeating("Ping", 0.01f, 0.02f);
    victim->StartSequence(NoteEveryFrame("Victim.Sequence"));
    // Filled inside the frame and compared after it, because the state between marking and removal
    // can only be seen from within a callback.
    std::vector<bool> seenInFrame;
    killer->onUpdate = [&](TestProbe&) {
        if (Time::frameCount == 2) {
            engine.Destroy(handle.get());
            // Marked: lookups no longer find it, holders of a handle still reach it.
            seenInFrame = {Find("Victim") != nullptr, FindWithTag("Prey") != nullptr,
                           engine.scene().FindObjectsOfType<TestProbe>().size() == 1,
                           handle->GetComponent<TestProbe>() == nullptr, bool(handle), bool(probeHandle),
                           victim->IsDestroyed()};
        }
    };
    // The first frame lets both probes run normally; its notes are dropped so that only the frame
    // of the destruction is compared.
    engine.Frame(kDt);
    probe::Clear();
    engine.Frame(kDt);
    EXPECT_EQ(seenInFrame, (std::vector<bool>{false, false, true, true, true, true, true}));
    // Marked in the killer's Update, before its own: from then on only OnDisable and OnDestroy.
    EXPECT_EQ(probe::Joined("Victim"), "Victim.FixedUpdate Victim.OnDisable Victim.OnDestroy");
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(engine.scene().objects().size(), 1u);
    probe::Clear();
    // Three frames cover 0.06 s, longer than the 0.02 s repeat, so a surviving call would have
    // shown up.
    engine.RunFrames(3, kDt);
    EXPECT_EQ(probe::Joined("Victim"), "");   // its scheduled call and sequence died with it
    EXPECT_EQ(engine.pendingInvokes(), 0u);
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Destroying, AMarkedObjectGetsNothingButOnDisableAndOnDestroyOnce) {
    TestProbe* p = Probe("Doomed", true);
    GameObject* g = &p->gameObject();
    engine.Frame(kDt);
    probe::Clear();
    engine.Destroy(g);
    g->SendMessage("Ping");
    g->BroadcastMessage("Ping");
    g->SetActive(false);   // the one callback it may still get, and only once
    g->SetActive(true);
    p->SetEnabled(false);
    p->SetEnabled(true);
    EXPECT_EQ(g->AddComponent<TestProbe>(), nullptr);
    // OnDisable came from SetActive(false) during the marked state, not from the end of the frame;
    // switching back on brought no callback, and neither did the messages.
    EXPECT_EQ(probe::Joined(), "Doomed.OnDisable");
    engine.Frame(kDt);
    EXPECT_EQ(probe::Joined(), "Doomed.OnDisable Doomed.OnDestroy");
}

// Removal goes depth first, with siblings in creation order, and each object gets its OnDisable
// and OnDestroy together before the next one starts.
TEST_F(Destroying, ChildrenGoBeforeTheirParents) {
    TestProbe* parent = Probe("Parent", false);
    TestProbe* child = Probe("Child", false, &parent->gameObject());
    Probe("Grandchild", false, &child->gameObject());
    TestProbe* sibling = Probe("Sibling", false, &parent->gameObject());
    sibling->SetEnabled(false);   // never enabled: no OnDisable, still OnDestroy
    GameObject* sleeper = engine.CreateObject("Sleeper", &parent->gameObject());
    sleeper->SetActive(false);
    sleeper->AddComponent<TestProbe>();   // never awake: no callbacks at all
    // Taken before Destroy, since a path lookup no longer reaches a marked object.
    Ref<GameObject> grandchild(engine.scene().Find("Parent/Child/Grandchild"));
    ASSERT_TRUE(grandchild);
    probe::Clear();
    engine.Destroy(&parent->gameObject());
    EXPECT_EQ(engine.scene().Find("Parent/Child"), nullptr);   // the whole subtree is marked
    EXPECT_TRUE(grandchild->IsDestroyed());
    // Marking alone runs no callbacks; they wait for the end of the frame.
    EXPECT_EQ(probe::Joined(), "");
    engine.Frame(kDt);
    EXPECT_EQ(probe::Joined(),
              "Grandchild.OnDisable Grandchild.OnDestroy Child.OnDisable Child.OnDestroy Sibling.OnDestroy "
              "Parent.OnDisable Parent.OnDestroy");
    EXPECT_FALSE(grandchild);
    EXPECT_TRUE(engine.scene().objects().empty());
}

TEST_F(Destroying, AComponentAloneGoesAndItsObjectStays) {
    GameObject* g = engine.CreateObject("Holder");
    auto* first = g->AddComponent<TestProbe>();
    auto* second = g->AddComponent<TestProbe>();
    // Both probes log under the name "Holder", so the survivor must stay silent during frames. The
    // log then shows that one probe died, and the handle and component list show which.
    first->perFrame = second->perFrame = false;
    Ref<TestProbe> h(first);
    engine.Frame(kDt);
    probe::Clear();
    engine.Destroy(first);
    EXPECT_EQ(g->GetComponent<TestProbe>(), second);   // no longer found
    EXPECT_TRUE(h);
    engine.Frame(kDt);
    EXPECT_EQ(probe::Joined(), "Holder.OnDisable Holder.OnDestroy");
    EXPECT_FALSE(h);
    ASSERT_EQ(g->components().size(), 1u);
    EXPECT_EQ(g->components()[0].get(), second);
}

TEST_F(Destroying, DelayedDestroyWaitsForGameTime) {
    TestProbe* p = Probe("Later", false);
    Ref<GameObject> h(&p->gameObject());
    // The frames end at 0.02, 0.04 and 0.06 s, so a delay of 0.05 s is still pending after two and
    // runs out in the third, which marks and removes the object.
    engine.Destroy(h.get(), 0.05f);
    engine.RunFrames(2, kDt);
    EXPECT_EQ(engine.scene().Find("Later"), h.get());   // not marked before its time
    engine.Frame(kDt);
    EXPECT_FALSE(h);
}

TEST_F(Destroying, DestroyImmediateRemovesAtOnce) {
    TestProbe* p = Probe("Now", false);
    Ref<GameObject> h(&p->gameObject());
    probe::Clear();
    engine.DestroyImmediate(h.get());
    EXPECT_EQ(probe::Joined(), "Now.OnDisable Now.OnDestroy");
    EXPECT_FALSE(h);
    EXPECT_TRUE(engine.scene().objects().empty());
    // A later frame must not deliver the two callbacks again.
    engine.Frame(kDt);
    EXPECT_EQ(probe::Joined(), "Now.OnDisable Now.OnDestroy");

    GameObject* g = engine.CreateObject("Two");
    auto* a = g->AddComponent<TestProbe>();
    auto* b = g->AddComponent<TestProbe>();
    Ref<TestProbe> ha(a);
    engine.DestroyImmediate(a);
    EXPECT_FALSE(ha);
    ASSERT_EQ(g->components().size(), 1u);
    EXPECT_EQ(g->components()[0].get(), b);
}

// Removing an entry from a list being walked can skip its neighbour: with B gone from index 1, C
// moves there while the walk goes on to index 2. The counts prove that C and D still get exactly
// one Update.
TEST_F(Destroying, DestroyImmediateDuringUpdateLeavesEveryOtherUpdateOnce) {
    TestProbe* a = Probe("A", false);
    Probe("B", false);
    Probe("C", false);
    Probe("D", false);
    std::map<std::string, int> updates;
    for (GameObject* g : engine.scene().objects())
        g->GetComponent<TestProbe>()->onUpdate = [&](TestProbe& self) { ++updates[self.name()]; };
    // Replaces the hook the loop gave A, so it has to count its own update as well.
    a->onUpdate = [&](TestProbe& self) {
        ++updates[self.name()];
        if (Time::frameCount == 2) engine.DestroyImmediate(engine.scene().Find("B"));
    };
    engine.Frame(kDt);
    updates.clear();
    engine.Frame(kDt);
    // B is missing rather than zero: A removed it before its turn, and the map was cleared after
    // the first frame.
    EXPECT_EQ(updates, (std::map<std::string, int>{{"A", 1}, {"C", 1}, {"D", 1}}));
    engine.Frame(kDt);
    EXPECT_EQ(updates, (std::map<std::string, int>{{"A", 2}, {"C", 2}, {"D", 2}}));
}

TEST_F(Destroying, DestroyImmediateAfterDestroyOfAPartDropsTheQueuedPart) {
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* child = engine.CreateObject("Child", parent);
    auto* comp = parent->AddComponent<TestProbe>();
    comp->perFrame = false;
    // Queues a child and a component for the end of the frame, then removes the parent that owns
    // both, so the queue outlives what it refers to.
    engine.Destroy(child);
    engine.Destroy(comp);
    engine.DestroyImmediate(parent);
    // Objects made now may take the freed places; none of them may be removed by the stale marks.
    std::vector<Ref<GameObject>> fresh;
    for (int i = 0; i < 20; ++i) fresh.push_back(engine.CreateObject("Fresh"));
    engine.Frame(kDt);
    for (auto& f : fresh) EXPECT_TRUE(f);
    EXPECT_EQ(engine.scene().objects().size(), 20u);
}

TEST_F(Destroying, HandlesReadEmptyOnceTheSlotIsReused) {
    GameObject* g = engine.CreateObject("Old");
    Ref<GameObject> old(g);
    // Copied out first, because g dangles after DestroyImmediate.
    ObjectId id = g->id();
    engine.DestroyImmediate(g);
    std::vector<GameObject*> made;
    // Ten new objects give the freed slot a chance to be taken, and the old handle and id must
    // still not resolve to a newcomer.
    for (int i = 0; i < 10; ++i) made.push_back(engine.CreateObject("New"));
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(Object::Resolve(id), nullptr);
    EXPECT_TRUE(old == nullptr);
    Ref<GameObject> none;
    EXPECT_TRUE(old == none);   // both read empty
}

TEST_F(Destroying, TemplatesAreNotDestroyedThroughTheLiveScene) {
    // A scene built with no engine; both calls must refuse its objects, each logging one error.
    Scene holder("holder", nullptr);
    GameObject* t = holder.CreateObject("InTemplate");
    engine.Destroy(t);
    engine.DestroyImmediate(t);
    EXPECT_FALSE(t->IsDestroyed());
    EXPECT_EQ(log.Errors(), 2);
}
