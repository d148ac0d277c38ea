/*
 * Pins the vector and rotation helpers to one convention by comparing their results with axes and
 * angles worked out by hand. Near compares vectors by distance, and SameRotation compares
 * quaternions by the angle between them. SameRotation itself relies on math::Angle, so the test of
 * Angle on known rotations underpins the ones that use it. Where a test walks a table, a trace or
 * a streamed message names the row that failed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

using namespace eng;

namespace {

::testing::AssertionResult Near(Vec3 got, Vec3 want, float tol = 1e-4f) {
    // The tolerance bounds the length of the difference, not each component. A NaN makes the
    // comparison false, so it ends as a failure.
    if (glm::length(got - want) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

// Same rotation, whatever the sign of the quaternion.
::testing::AssertionResult SameRotation(const Quat& a, const Quat& b, float degrees = 0.01f) {
    float angle = math::Angle(a, b);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

struct EulerCase {
    Vec3 euler;
    Vec3 in;
    Vec3 out;
};

}  // namespace

// Left-handed, Y up, Z forward, X right; Z applied first, then X, then Y.
TEST(MathConventions, EulerAnglesTurnAxesAsTheConventionSays) {
    // For (90, 90, 0), X first takes forward (0, 0, 1) to (0, -1, 0), which lies on the Y axis, so
    // the Y turn leaves it there. Right (1, 0, 0) is untouched by X and then turned by Y to (0, 0,
    // -1).
    const EulerCase cases[] = {
        {{90, 0, 0}, math::Forward(), {0, -1, 0}},    // positive X pitches forward down
        {{-90, 0, 0}, math::Forward(), {0, 1, 0}},
        {{0, 90, 0}, math::Forward(), {1, 0, 0}},     // positive Y turns forward toward +X
        {{0, 90, 0}, math::Right(), {0, 0, -1}},
        {{0, 0, 90}, math::Right(), {0, 1, 0}},       // positive Z rolls right toward up
        {{90, 90, 0}, math::Forward(), {0, -1, 0}},   // X before Y: the pitched forward does not turn
        {{90, 90, 0}, math::Right(), {0, 0, -1}},
        {{90, 0, 90}, math::Right(), {0, 0, 1}},      // Z before X: the rolled right is then pitched
        {{0, 180, 0}, math::Forward(), {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(Near(math::Euler(c.euler) * c.in, c.out));
    }
    EXPECT_TRUE(Near(glm::cross(math::Up(), math::Forward()), math::Right()));   // right = up × forward
}

TEST(MathConventions, EulerReadBackRoundTrips) {
    // Angles already in the read-back's ranges come back unchanged.
    const Vec3 canonical[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 0}, {0, 270, 0}, {30, 180, 300},
                              {89, 10, 20}, {271, 359, 1}, {45, 90, 180}};
    for (Vec3 e : canonical) {
        SCOPED_TRACE(testing::Message() << "(" << e.x << ", " << e.y << ", " << e.z << ")");
        Vec3 back = math::EulerAngles(math::Euler(e));
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(back[k], 0.0f);
            EXPECT_LT(back[k], 360.0f);
            // The difference is taken around the circle, so 359.9999 read back for an expected 0
            // counts as close, not as 360 degrees off.
            EXPECT_NEAR(math::DeltaAngle(back[k], e[k]), 0.0f, 1e-3f) << "axis " << k;
        }
    }
    // Anything else reads back in [0, 360) as the same rotation, gimbal lock included.
    const Vec3 other[] = {{-10, -90, 0}, {180, 0, 0}, {100, 20, 30}, {90, 30, 40}, {-90, 10, 70}, {720, -400, 15}};
    // These compare as rotations because several angle triples can describe one: (180, 0, 0) is
    // the same as (0, 180, 180), and with X at 90 or -90 the Y and Z turns share an axis.
    for (Vec3 e : other) {
        SCOPED_TRACE(testing::Message() << "(" << e.x << ", " << e.y << ", " << e.z << ")");
        Vec3 back = math::EulerAngles(math::Euler(e));
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(back[k], 0.0f);
            EXPECT_LT(back[k], 360.0f);
        }
        EXPECT_TRUE(SameRotation(math::Euler(back), math::Euler(e), 0.05f));
    }
    EXPECT_TRUE(Near(math::EulerAngles(math::Euler(-10, -90, 0)), {350, 270, 0}, 1e-3f));
}

TEST(MathConventions, LookRotationPointsForwardWithUpKept) {
    struct Case {
        Vec3 forward, up;
    };
    // Some forwards are not unit length, and in the last two rows forward lies along up. Their
    // cross product is then zero and cannot supply a right axis, yet the checks still want a unit
    // quaternion whose right is perpendicular to up.
    const Case cases[] = {{{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},   {{0, -1, 1}, {0, 1, 0}},
                          {{-3, 2, -5}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}},   {{0, 1, 0}, {0, 1, 0}},
                          {{0, -4, 0}, {0, 1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
        Quat q = math::LookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * math::Forward(), glm::normalize(c.forward)));
        // Right is level with respect to up, and up leans toward the wanted up.
        EXPECT_NEAR(glm::dot(q * math::Right(), glm::normalize(c.up)), 0.0f, 1e-4f);
        // When forward lies along up, the rotated up is perpendicular to the wanted one and the
        // dot product is about 0, so rounding may push it slightly negative.
        EXPECT_GE(glm::dot(q * math::Up(), c.up), -1e-4f);
    }
    EXPECT_TRUE(SameRotation(math::LookRotation({1, 0, 0}), math::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(math::LookRotation({0, -1, 1}), math::Euler(45, 0, 0)));
    EXPECT_TRUE(SameRotation(math::LookRotation({0, 0, 0}), Quat(1, 0, 0, 0)));   // nothing to look at
}

TEST(MathConventions, SlerpIsClampedAndTakesTheShortWay) {
    Quat id(1, 0, 0, 0);
    Quat yaw90 = math::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(math::Slerp(id, yaw90, 0.5f), math::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(math::Slerp(id, yaw90, 0.25f), math::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(math::Slerp(id, yaw90, 2.0f), yaw90));
    EXPECT_TRUE(SameRotation(math::Slerp(id, yaw90, -1.0f), id));
    // 10 and 350 degrees lie 20 degrees apart through 0, not 340 through 180.
    EXPECT_TRUE(SameRotation(math::Slerp(math::Euler(0, 10, 0), math::Euler(0, 350, 0), 0.5f), id));
    // Negating all four components leaves the rotation the same but makes the dot product with id
    // negative. Without a sign flip the halfway point would be a yaw of -135 degrees instead of
    // 45.
    EXPECT_TRUE(SameRotation(math::Slerp(id, Quat(-yaw90.w, -yaw90.x, -yaw90.y, -yaw90.z), 0.5f), math::Euler(0, 45, 0)));
}

TEST(MathConventions, AngleBetweenVectorsAndRotations) {
    struct Case {
        Vec3 a, b;
        float degrees;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},   {{1, 0, 0}, {-2, 0, 0}, 180}, {{0, 0, 3}, {0, 0, 1}, 0},
        {{1, 1, 0}, {1, 0, 0}, 45},   {{0, 0, 0}, {1, 0, 0}, 0},    {{1, 0, 0}, {0, 0, 0}, 0},
        {{0, 0, 0}, {0, 0, 0}, 0},    {{1e-3f, 0, 0}, {0, 1e-3f, 0}, 90},
    };
    for (const auto& c : cases) {
        float got = math::Angle(c.a, c.b);
        // A zero-length vector has no direction, and dividing by its length would give NaN; the
        // table wants 0 instead. The 1e-3 row keeps any zero threshold small, as the product of
        // its squared lengths is only 1e-12.
        EXPECT_FALSE(std::isnan(got));
        EXPECT_NEAR(got, c.degrees, 1e-3f) << "(" << c.a.x << ", " << c.a.y << ", " << c.a.z << ") to (" << c.b.x
                                           << ", " << c.b.y << ", " << c.b.z << ")";
    }
    EXPECT_NEAR(math::Angle(math::Euler(0, 30, 0), math::Euler(0, 100, 0)), 70.0f, 1e-3f);
    EXPECT_NEAR(math::Angle(math::Euler(0, 10, 0), math::Euler(0, 350, 0)), 20.0f, 1e-3f);
    // The sign agrees with Euler: a positive turn about up takes forward toward +X.
    EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {1, 0, 0}, math::Up()), 90.0f, 1e-3f);
    EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {-1, 0, 0}, math::Up()), -90.0f, 1e-3f);
}

TEST(MathHelpers, StepsAndAnglesStayInRange) {
    EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::DeltaAngle(10, 350), -20);
    // 540 is half a turn past a full one, and a half turn is reported as +180, not -180.
    EXPECT_FLOAT_EQ(math::DeltaAngle(0, 540), 180);
    // The short way from 350 to 10 is +20, so halfway is 350 + 10 = 360; the result is not wrapped
    // to 0.
    EXPECT_FLOAT_EQ(math::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_TRUE(Near(math::MoveTowards(Vec3(0), Vec3(10, 0, 0), 3), {3, 0, 0}));
    EXPECT_TRUE(Near(math::MoveTowards(Vec3(0), Vec3(1, 0, 0), 3), {1, 0, 0}));
    EXPECT_FLOAT_EQ(math::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    EXPECT_TRUE(Near(math::Normalized(Vec3(0)), Vec3(0)));
    EXPECT_TRUE(Near(math::RotateTowards(Quat(1, 0, 0, 0), math::Euler(0, 90, 0), 30) * math::Forward(),
                     math::Euler(0, 30, 0) * math::Forward()));
    // The factor is clamped to 1; unclamped, 1.5 would give 5.
    EXPECT_FLOAT_EQ(math::Lerp(2, 4, 1.5f), 4);
}
