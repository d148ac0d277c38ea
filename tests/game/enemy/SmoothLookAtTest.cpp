// Look-at turning: the share of the turn per frame, held axes, and an empty target.
#include "game/enemy/SmoothLookAt.h"
#include "tests/game/enemy/EnemyWorld.h"

using namespace eng;

namespace {

struct LookAt : enemytest::World {
    SmoothLookAt* look = nullptr;
    GameObject* target = nullptr;

    void SetUp() override {
        World::SetUp();
        Load(R"(
  - name: Head
    components:
      - SmoothLookAt: {target: Target}
  - name: Target
    position: [10, 0, 0]
)",
             "{}");
        look = On<SmoothLookAt>("Head");
        target = Find("Target");
    }
    Vec3 Angles() { return look->transform().eulerAngles(); }
};

TEST_F(LookAt, SpeedFiveTurnsHalfWayInATenthAndAllTheWayInAFifth) {
    struct Case {
        float dt;
        float yaw;
    };
    // The share of the turn is speed times frame time, at most 1. With speed 5, 0.1 s gives 0.5 of
    // 90 degrees, 0.04 s gives 0.2 or 18 degrees, and 0.3 s would give 1.5 but stops at the
    // target.
    for (Case c : {Case{0.1f, 45}, Case{0.2f, 90}, Case{0.3f, 90}, Case{0.04f, 18}}) {
        // Each turn starts from the current rotation, so the head is put back to face +Z first.
        look->transform().SetRotation(Quat(1, 0, 0, 0));
        engine->Frame(c.dt);
        EXPECT_NEAR(Angles().y, c.yaw, 1e-3f) << "a frame of " << c.dt << " s";
    }
}

TEST_F(LookAt, HeldAxesKeepTheirAnglesAndAnEmptyTargetHoldsStill) {
    target->transform().SetPosition({10, 10, 0});   // up and to the right
    engine->Frame(0.2f);
    // DeltaAngle is used because an upward pitch may be reported near 315 instead of -45.
    EXPECT_GT(std::abs(math::DeltaAngle(Angles().x, 0)), 10) << "free, it pitches up toward the target";

    look->transform().SetRotation(Quat(1, 0, 0, 0));
    look->IgnoreX = look->IgnoreZ = true;
    engine->Frame(0.2f);
    EXPECT_NEAR(Angles().x, 0, 1e-3f) << "a head that keeps level";
    EXPECT_NEAR(Angles().z, 0, 1e-3f);
    EXPECT_NEAR(Angles().y, 90, 1e-3f);

    const Quat before = look->transform().rotation();
    look->target.reset();
    // The target object moves behind the head while unassigned, so any turning would show as a
    // changed rotation.
    target->transform().SetPosition({0, 0, -10});
    engine->Frame(0.2f);
    EXPECT_EQ(look->transform().rotation(), before);
    look->target = target;   // resumes at once
    engine->Frame(0.2f);
    EXPECT_NEAR(Angles().y, 180, 1e-3f);
}

}  // namespace
