#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using namespace eng;

namespace {
// Removes its own object when told, as a killing blow does.
class TestSelfRemover : public Behaviour {
    ENG_CLASS(TestSelfRemover, Behaviour)
public:
    static inline int hits = 0;
    void Hit() {
        ++hits;
        Engine::Current().DestroyImmediate(&gameObject());
    }
};
ENG_REGISTER(TestSelfRemover)
void TestSelfRemover::Bind(ClassBuilder<TestSelfRemover>& c) { c.op("Hit", &TestSelfRemover::Hit); }
}  // namespace

TEST(MessageRemoval, AReceiverThatRemovesItsObjectEndsTheDelivery) {
    LogCapture log;
    Engine engine;
    GameObject* g = engine.CreateObject("Target");
    g->AddComponent<TestSelfRemover>();
    g->AddComponent<TestSelfRemover>();   // would run on freed memory if the delivery went on
    Ref<GameObject> ref(g);
    TestSelfRemover::hits = 0;
    g->SendMessage("Hit");
    EXPECT_EQ(TestSelfRemover::hits, 1);
    EXPECT_FALSE(ref);
}
