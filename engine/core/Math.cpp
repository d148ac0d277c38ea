/*
 * Rotation, angle and easing helpers over glm, with angles taken and returned in degrees and
 * turned into radians at the glm and trigonometry calls. Euler and EulerAngles share one axis
 * order and must change together. Near-zero vectors get a defined result where a division would
 * otherwise give NaN. Nothing is stored between calls: SmoothDamp's velocity belongs to the
 * caller, who passes the same variable every step.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng::math {

Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3(0)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat Euler(Vec3 d) {
    // Z first, then X, then Y: q = Y * X * Z.
    return glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0)) * glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0)) *
           glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
}

static float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself, so values this close become 0
    // and the result stays below 360.
    if (w >= 359.9999f) w = 0;
    return w;
}

Vec3 EulerAngles(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
    float r12 = m[2][1];
    // In Euler's order this matrix entry is minus the sine of x. Rounding can push it just past 1,
    // where asin gives NaN, hence the clamp.
    float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(r12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return Quat(1, 0, 0, 0);
    Vec3 x = glm::cross(up, z);
    // For forward (0, 1, 0) with the same up, the two products below give (0, 0, 1), then (1, 0,
    // 0) as the right axis.
    if (glm::length(x) < 1e-6f) {
        // Looking straight along up: pick any right that is perpendicular.
        x = glm::cross(std::abs(z.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), z);
        x = glm::cross(z, x);
    }
    x = glm::normalize(x);
    // Recomputed because `up` need not be perpendicular to forward.
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Rotations within about 0.16 degrees count as equal, which makes RotateTowards land exactly
    // on its target.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

float DeltaAngle(float a, float b) {
    // From 350 to 10 the remainder is -340, which becomes 20, the short way round.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), the decay of a critically damped spring, and stays stable for large
    // steps.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the step passes the target: going from 0 to 10, an `out` of 10.5 snaps to 10 and
    // the velocity drops to zero.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets `normal` have any length: (1, 2, 3) against (0, 2, 0)
    // gives (1, 0, 3).
    return v - normal * (glm::dot(v, normal) / sq);
}

Vec3 Normalized(Vec3 v) {
    float len = glm::length(v);
    // AngleAxis and LookRotation compare against this exact zero. A NaN length fails the test and
    // gives zero as well.
    return len > 1e-6f ? v / len : Vec3(0);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace eng::math
