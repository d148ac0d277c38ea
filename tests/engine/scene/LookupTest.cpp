/*
 * Checks how objects and components are found by name, path, tag and type, and how scene searches
 * are counted. Tests build small hierarchies through the fixture's Make and then query them,
 * mostly with free functions that take no engine and still see the fixture's scene. Creation order
 * decides between several matches in the scene, so the order of the Make calls is part of each
 * test. Inactive objects are passed over unless a lookup asks for them, and objects marked by
 * Destroy drop out at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Engine.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

namespace {
struct Lookups : ::testing::Test {
    LogCapture log;
    Engine engine;
    // With a null tag the object keeps its default, which ByTagFirstAndAllInCreationOrder expects
    // to be "Untagged".
    GameObject* Make(const char* name, GameObject* parent = nullptr, const char* tag = nullptr) {
        GameObject* g = engine.CreateObject(name, parent);
        if (tag) g->SetTag(tag);
        return g;
    }
};
}  // namespace

TEST_F(Lookups, ByNameTheFirstActiveObjectInCreationOrder) {
    GameObject* hidden = Make("Player");
    hidden->SetActive(false);
    GameObject* house = Make("House");
    GameObject* inHouse = Make("Player", house);
    Make("Player");
    EXPECT_EQ(engine.scene().Find("Player"), inHouse);   // the first one is inactive
    EXPECT_EQ(Find("Player"), inHouse);
    house->SetActive(false);
    // An inactive parent hides its children as well, so the third Player is the answer. No pointer
    // to it was kept; it is recognised by having no parent.
    EXPECT_NE(Find("Player"), inHouse);
    EXPECT_EQ(Find("Player")->transform().parent(), nullptr);
    EXPECT_EQ(Find("Nobody"), nullptr);
    EXPECT_EQ(Find("player"), nullptr);   // names are case-sensitive
    EXPECT_EQ(Find(""), nullptr);
}

TEST_F(Lookups, ByPath) {
    GameObject* first = Make("Door");
    GameObject* second = Make("Door");
    GameObject* handle = Make("Handle", second);
    GameObject* knob = Make("Knob", handle);
    GameObject* shut = Make("Shut", first);
    shut->SetActive(false);
    // The first Door has no Handle, so the search must go on to the next Door instead of giving up
    // at the first match of the first name.
    EXPECT_EQ(Find("Door/Handle"), handle);   // the path decides which Door
    EXPECT_EQ(Find("Door/Handle/Knob"), knob);
    EXPECT_EQ(Find("/Door/Handle/Knob"), knob);
    EXPECT_EQ(Find("Handle/Knob"), knob);      // a path may start below the roots
    EXPECT_EQ(Find("Door/Shut"), nullptr);     // inactive
    // The second argument lets the lookup return inactive objects.
    EXPECT_EQ(engine.scene().FindPath("Door/Shut", true), shut);
    // Each part of a path must be a direct child of the one before; Knob is a grandchild of Door.
    EXPECT_EQ(Find("Door/Knob"), nullptr);
    EXPECT_EQ(knob->Path(), "Door/Handle/Knob");
    // On a transform, the path starts at its children and does not include its own name.
    EXPECT_EQ(second->transform().Find("Handle/Knob"), &knob->transform());
    EXPECT_EQ(first->transform().Find("Handle"), nullptr);
}

TEST_F(Lookups, ByTagFirstAndAllInCreationOrder) {
    GameObject* a = Make("A", nullptr, "Sun");
    GameObject* b = Make("B");
    GameObject* c = Make("C", b, "Sun");
    GameObject* d = Make("D", nullptr, "Sun");
    GameObject* e = Make("E", nullptr, "Sun");
    e->SetActive(false);
    EXPECT_EQ(b->tag(), "Untagged");
    EXPECT_TRUE(a->CompareTag("Sun"));
    EXPECT_EQ(FindWithTag("Sun"), a);
    // E has the tag but is inactive, so it is missing from the list.
    EXPECT_EQ(FindGameObjectsWithTag("Sun"), (std::vector<GameObject*>{a, c, d}));
    // No frame runs after this, so the lookups must skip an object that is marked but not yet
    // removed.
    engine.Destroy(a);
    EXPECT_EQ(FindWithTag("Sun"), c);
    EXPECT_EQ(FindGameObjectsWithTag("Sun"), (std::vector<GameObject*>{c, d}));
    EXPECT_EQ(FindWithTag("Moon"), nullptr);
}

TEST_F(Lookups, ByKindOnActiveObjectsEnabledOrNot) {
    GameObject* off = Make("Off");
    off->AddComponent<TestProbe>();
    off->SetActive(false);
    GameObject* on = Make("On");
    auto* disabled = on->AddComponent<TestProbe>();
    disabled->SetEnabled(false);
    auto* second = Make("Later")->AddComponent<TestProbe>();
    // Being disabled does not hide a component, but an inactive object does: the probe on Off was
    // created first and is still passed over.
    EXPECT_EQ(FindObjectOfType<TestProbe>(), disabled);
    EXPECT_EQ(engine.scene().FindObjectOfType(TestProbe::StaticClass()), disabled);
    // Searching for the base class finds derived components too.
    EXPECT_EQ(engine.scene().FindObjectOfType(Behaviour::StaticClass()), disabled);
    EXPECT_EQ(FindObjectsOfType<TestProbe>(), (std::vector<TestProbe*>{disabled, second}));
    engine.Destroy(disabled);
    EXPECT_EQ(FindObjectOfType<TestProbe>(), second);
}

TEST_F(Lookups, ComponentsInChildrenAndParents) {
    GameObject* root = Make("Root");
    GameObject* mid = Make("Mid", root);
    GameObject* leaf = Make("Leaf", mid);
    auto* atLeaf = leaf->AddComponent<TestProbe>();
    auto* atRoot = root->AddComponent<TestProbe>();
    // Both directions begin with the object itself, so Leaf finds its own probe before the one on
    // Root.
    EXPECT_EQ(leaf->GetComponentInParent<TestProbe>(), atLeaf);
    EXPECT_EQ(mid->GetComponentInParent<TestProbe>(), atRoot);
    EXPECT_EQ(mid->GetComponentInChildren<TestProbe>(), atLeaf);
    // Parents come before children, although the probe on Leaf was added first.
    EXPECT_EQ(root->GetComponentsInChildren<TestProbe>(), (std::vector<TestProbe*>{atRoot, atLeaf}));
    leaf->SetActive(false);
    // Mid is active, but the only probe below it sits on an inactive object; passing true includes
    // such objects.
    EXPECT_EQ(mid->GetComponentInChildren<TestProbe>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<TestProbe>(true), atLeaf);
}

// Every lookup of the scene counts one search, whatever it finds; a lookup on one object's own
// hierarchy is no search of the scene.
TEST_F(Lookups, EveryLookupOfTheSceneCountsOneSearch) {
    GameObject* door = Make("Door", nullptr, "Sun");
    door->AddComponent<TestProbe>();
    Make("Handle", door);
    const Scene& scene = engine.scene();
    // The results are dropped because only the counter matters here. The cases include a miss and
    // the variants by template and by class, so a lookup that forwards to another one must not
    // count twice.
    const std::pair<const char*, std::function<void()>> lookups[] = {
        {"Find", [] { Find("Door"); }},
        {"Find of a path", [] { Find("Door/Handle"); }},
        {"Find of nothing", [] { Find("Nobody"); }},
        {"FindPath", [&] { scene.FindPath("Door/Handle", true); }},
        {"FindWithTag", [] { FindWithTag("Sun"); }},
        {"FindGameObjectsWithTag", [] { FindGameObjectsWithTag("Sun"); }},
        {"FindObjectOfType<T>", [] { FindObjectOfType<TestProbe>(); }},
        {"FindObjectsOfType<T>", [] { FindObjectsOfType<TestProbe>(); }},
        {"FindObjectOfType by class", [&] { scene.FindObjectOfType(TestProbe::StaticClass()); }},
    };
    for (const auto& [name, lookup] : lookups) {
        // Read again for each case, so one wrong count does not make the following cases fail.
        const size_t before = scene.searches();
        lookup();
        EXPECT_EQ(scene.searches(), before + 1) << name;
    }
    const size_t before = scene.searches();
    // These two walk down from door and do not touch the scene's list, so the counter must stand
    // still.
    door->GetComponentInChildren<TestProbe>();
    door->transform().Find("Handle");
    EXPECT_EQ(scene.searches(), before);
}
