/*
 * Checks positions, rotations, scales and the parent links of Transform by setting values and
 * reading them straight back. No test runs a frame, so a change to an object or its parent must
 * show at once in the world and local getters. Forward is +Z, right is +X and up is +Y at rest.
 * Results are compared with a small tolerance because they pass through quaternions and matrices.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using namespace eng;

namespace {
::testing::AssertionResult Near(Vec3 got, Vec3 want, float tol = 1e-4f) {
    // A NaN in either vector makes this comparison false, so a broken result is reported as a
    // failure and cannot slip through.
    if (glm::length(got - want) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

struct Transforms : ::testing::Test {
    LogCapture log;
    Engine engine;
};
}  // namespace

TEST_F(Transforms, DirectionsFollowTheRotation) {
    Transform& t = engine.CreateObject("T")->transform();
    EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
    EXPECT_TRUE(Near(t.right(), {1, 0, 0}));
    EXPECT_TRUE(Near(t.up(), {0, 1, 0}));
    t.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(t.right(), {0, 0, -1}));
    t.SetEulerAngles({30, 0, 0});
    // A positive pitch lowers the nose: at 30 degrees forward.y is -sin(30), that is -0.5.
    EXPECT_LT(t.forward().y, 0);   // pitched down
    EXPECT_TRUE(Near(t.eulerAngles(), {30, 0, 0}, 1e-3f));
    // Angles are read back within one turn: -20 becomes 340 and 400 becomes 40.
    t.SetLocalEulerAngles({-20, 400, 0});
    EXPECT_TRUE(Near(t.localEulerAngles(), {340, 40, 0}, 1e-3f));
}

TEST_F(Transforms, WorldValuesComposeThroughParents) {
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* child = engine.CreateObject("Child", parent);
    Transform& p = parent->transform();
    Transform& c = child->transform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalRotation(math::Euler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the 90
    // degree yaw turns it to (2, 0, 0), and the parent's position makes it (12, 0, 0).
    EXPECT_TRUE(Near(c.position(), {12, 0, 0}));   // one forward of the parent, doubled
    EXPECT_TRUE(Near(c.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(c.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(p.TransformPoint({0, 0, 1}), {12, 0, 0}));
    EXPECT_TRUE(Near(p.InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
    // Directions take only the rotation, so the parent's scale of 2 and its offset of 10 leave no
    // trace in the result.
    EXPECT_TRUE(Near(p.TransformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(Near(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1}));

    c.SetPosition({10, 5, 0});   // world setters go back through the parent
    // The world offset from the parent is (0, 5, 0); the yaw does not touch Y, and dividing by the
    // scale of 2 gives 2.5.
    EXPECT_TRUE(Near(c.localPosition(), {0, 2.5f, 0}));
    c.SetRotation(Quat(1, 0, 0, 0));
    EXPECT_TRUE(Near(c.forward(), {0, 0, 1}));
    p.SetLocalPosition({0, 0, 0});   // moving the parent moves the child
    EXPECT_TRUE(Near(c.position(), {0, 5, 0}));
    // Column 3 of a glm matrix holds the translation, so it has to agree with position().
    EXPECT_TRUE(Near(Vec3(c.localToWorldMatrix()[3]), {0, 5, 0}));
}

TEST_F(Transforms, ReparentingKeepsWorldOrLocalValues) {
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    GameObject* obj = engine.CreateObject("Obj");
    a->transform().SetPosition({5, 0, 0});
    a->transform().SetRotation(math::Euler(0, 90, 0));
    obj->transform().SetPosition({1, 2, 3});
    obj->transform().SetRotation(math::Euler(0, 45, 0));

    obj->transform().SetParent(&a->transform());   // world stays
    EXPECT_TRUE(Near(obj->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(obj->transform().eulerAngles(), {0, 45, 0}, 1e-3f));
    // The offset from A is (-4, 2, 3). Undoing A's 90 degree yaw sends X to Z and Z to -X, which
    // gives (-3, 2, -4).
    EXPECT_TRUE(Near(obj->transform().localPosition(), {-3, 2, -4}));

    // B sits unrotated at the origin, so the kept local numbers become the world position as they
    // are.
    obj->transform().SetParent(&b->transform(), false);   // local stays
    EXPECT_TRUE(Near(obj->transform().localPosition(), {-3, 2, -4}));
    EXPECT_TRUE(Near(obj->transform().position(), {-3, 2, -4}));
    obj->transform().SetParent(nullptr);
    EXPECT_TRUE(Near(obj->transform().position(), {-3, 2, -4}));
    EXPECT_EQ(obj->transform().parent(), nullptr);
}

TEST_F(Transforms, ChildrenKeepTheirOrder) {
    GameObject* p = engine.CreateObject("P");
    GameObject* x = engine.CreateObject("X", p);
    GameObject* y = engine.CreateObject("Y", p);
    GameObject* z = engine.CreateObject("Z", p);
    EXPECT_EQ(p->transform().children(), (std::vector<GameObject*>{x, y, z}));
    EXPECT_EQ(y->transform().GetSiblingIndex(), 1);
    // Leaving and coming back does not restore the old place among the siblings.
    x->transform().SetParent(nullptr);
    x->transform().SetParent(&p->transform());   // joins at the end
    EXPECT_EQ(p->transform().children(), (std::vector<GameObject*>{y, z, x}));
    EXPECT_EQ(p->transform().GetChild(2), &x->transform());
    EXPECT_EQ(p->transform().GetChild(3), nullptr);
    EXPECT_EQ(p->transform().childCount(), 3u);
    EXPECT_EQ(x->transform().root(), &p->transform());
    EXPECT_TRUE(x->transform().IsChildOf(&p->transform()));
    EXPECT_FALSE(p->transform().IsChildOf(&x->transform()));
}

TEST_F(Transforms, BadValuesAreRefusedAndTheLastGoodOneKept) {
    GameObject* p = engine.CreateObject("P");
    GameObject* c = engine.CreateObject("C", p);
    p->transform().SetPosition({1, 2, 3});
    // The whole value is refused, not just its bad part: y and z stay 2 and 3 although zeros came
    // with the NaN.
    p->transform().SetPosition({std::nanf(""), 0, 0});
    p->transform().SetLocalScale({1, INFINITY, 1});
    p->transform().SetRotation(Quat(std::nanf(""), 0, 0, 0));
    EXPECT_TRUE(Near(p->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(p->transform().lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(p->transform().forward(), {0, 0, 1}));
    p->transform().SetParent(&c->transform());   // a loop
    EXPECT_EQ(p->transform().parent(), nullptr);
    // One error for each refusal: the position, the scale, the rotation and the loop.
    EXPECT_EQ(log.Errors(), 4) << log.Dump();
    // Layers run from 0 to 31. The two outside that range add one error each, taking the count
    // from 4 to 6, and 31 is taken silently.
    p->SetLayer(32);
    p->SetLayer(-1);
    p->SetLayer(31);
    EXPECT_EQ(p->layer(), 31);
    EXPECT_EQ(log.Errors(), 6);
}

TEST_F(Transforms, LookAtAndRotations) {
    Transform& t = engine.CreateObject("T")->transform();
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -5});
    EXPECT_TRUE(Near(t.forward(), {0, 0, -1}));
    t.LookAt({3, 0, 0});
    EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(t.up(), {0, 1, 0}));
    t.LookAt({0, 0, 0});   // looking at itself changes nothing
    EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
    t.SetRotation(Quat(1, 0, 0, 0));
    t.Rotate({0, 90, 0});
    t.Rotate({90, 0, 0}, Space::Self);   // pitch about its own right axis
    // Forward lies along world X after the yaw, so a pitch about the world axis would leave it
    // unchanged. Only a turn about the object's own right axis points it down.
    EXPECT_TRUE(Near(t.forward(), {0, -1, 0}));
    t.SetRotation(Quat(1, 0, 0, 0));
    t.Translate({0, 0, 2});
    // Orbiting turns the object as well as moving it: (0, 0, 2) swings to (2, 0, 0) and forward
    // swings from +Z to +X with it.
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_TRUE(Near(t.position(), {2, 0, 0}));
    EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
}
