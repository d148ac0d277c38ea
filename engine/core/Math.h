#pragma once
// Math conventions: left-handed, Y up, Z forward, X right. Euler angles are degrees,
// applied Z first, then X, then Y; a positive X angle pitches the forward direction down.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// A half-line: cameras make them from screen points, physics casts them.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};   // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace math {
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

inline constexpr Vec3 Forward() { return {0, 0, 1}; }
inline constexpr Vec3 Right() { return {1, 0, 0}; }
inline constexpr Vec3 Up() { return {0, 1, 0}; }

Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Read-back of Z-X-Y Euler angles, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, Vec3 axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(Vec3 forward, Vec3 up = Up());
Quat Slerp(const Quat& a, const Quat& b, float t);   // t clamped to [0, 1]
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);            // degrees
float Angle(Vec3 a, Vec3 b);                          // degrees, 0 for a zero vector
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t);                // t clamped
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float DeltaAngle(float a, float b);                   // shortest difference in degrees
float LerpAngle(float a, float b, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
Vec3 Normalized(Vec3 v);                              // zero stays zero
bool Finite(Vec3 v);
bool Finite(const Quat& q);
inline float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
}  // namespace math
}  // namespace eng
