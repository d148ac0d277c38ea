#include <gtest/gtest.h>

#include <type_traits>

#include "engine/scene/Engine.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

// A handle does not decay into a raw pointer: holders say .get() where they take one.
static_assert(!std::is_convertible_v<Ref<GameObject>, GameObject*>);
static_assert(!std::is_convertible_v<Ref<TestProbe>, Behaviour*>);
static_assert(std::is_convertible_v<Ref<TestProbe>, Ref<Behaviour>>);   // upcasts stay handles

TEST(HandlesDeathTest, AnEmptyHandleDereferencedStopsWithItsType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Engine engine;
            Ref<GameObject> gone(engine.CreateObject("Gone"));
            engine.DestroyImmediate(gone.get());
            (void)gone->name();
        },
        "empty Ref<GameObject> was dereferenced");
    EXPECT_DEATH(
        {
            Ref<TestProbe> never;
            (*never).value = 1;
        },
        "empty Ref<TestProbe> was dereferenced");
}

TEST(Handles, GetOnAnEmptyHandleIsNull) {
    LogCapture log;
    Engine engine;
    Ref<GameObject> h(engine.CreateObject("Here"));
    EXPECT_EQ(h->name(), "Here");
    engine.DestroyImmediate(h.get());
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Errors(), 0);
}

// Walking the scene's objects while callbacks create objects (the list grows past its capacity)
// and immediately destroy ones not yet reached: the walk sees each object still there once.
TEST(Handles, TheSceneObjectsAreASnapshotThatSkipsRemovedObjects) {
    LogCapture log;
    Engine engine;
    for (const char* n : {"A", "B", "C", "D"}) engine.CreateObject(n);
    std::vector<std::string> seen;
    for (GameObject* g : engine.scene().objects()) {
        seen.push_back(g->name());
        if (g->name() == "A") {
            for (int i = 0; i < 100; ++i) engine.CreateObject("New");
            engine.DestroyImmediate(engine.scene().Find("C"));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(engine.scene().objects().size(), 103u);
    EXPECT_FALSE(engine.scene().objects().empty());
}
