/*
 * Turns the object by blending its rotation toward the target each frame, then puts back the Euler
 * angles it was told to keep. With no target the rotation is left alone.
 */
#include "game/enemy/SmoothLookAt.h"

#include "engine/core/Time.h"

using namespace eng;

void SmoothLookAt::Update() {
    GameObject* t = target.get();
    if (!t) return;
    Transform& self = transform();
    const Vec3 kept = self.eulerAngles();
    const Vec3 toTarget = t->transform().position() - self.position();
    // Standing on the target there is no direction to look in.
    if (glm::dot(toTarget, toTarget) < 1e-12f) return;
    const Quat desired = math::LookRotation(toTarget, math::Up());
    // At speed 5 and a 0.02 s frame the share is 0.1 of the remaining turn; a 0.25 s frame gives
    // 1.25, clamped to 1, so a slow frame ends on the target instead of past it.
    const float share = math::Clamp01(float(speed) * Time::deltaTime);
    Vec3 e = math::EulerAngles(math::Slerp(self.rotation(), desired, share));
    if (IgnoreX) e.x = kept.x;
    if (IgnoreY) e.y = kept.y;
    if (IgnoreZ) e.z = kept.z;
    self.SetEulerAngles(e);
}

ENG_REGISTER(SmoothLookAt)
void SmoothLookAt::Bind(ClassBuilder<SmoothLookAt>& c) {
    c.field("target", &SmoothLookAt::target)
        .field("speed", &SmoothLookAt::speed)
        .field("IgnoreX", &SmoothLookAt::IgnoreX)
        .field("IgnoreY", &SmoothLookAt::IgnoreY)
        .field("IgnoreZ", &SmoothLookAt::IgnoreZ);
}
