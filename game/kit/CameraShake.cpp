/*
 * Turns a shake strength into a decaying offset of the target's local position. Shake sets the
 * starting strength, Update fades it and computes the offset, and Move applies it while
 * remembering it in applied, so that it can be taken back.
 */
#include "game/kit/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

bool CameraShake::Enabled() { return PrefKeys::CameraShake.Get() != 0; }

GameObject* CameraShake::Target() const {
    GameObject* g = target.get();
    return g ? g : &gameObject();
}

void CameraShake::Shake(float amount) {
    if (!Enabled() || !std::isfinite(amount) || amount <= 0) return;
    // A weaker shake never cuts a stronger one short: with 2 left, a new 1 restarts the decay from
    // 2.
    start_ = strength = std::max(strength, amount);
    t_ = 0;
}

void CameraShake::Move(Vec3 offset) {
    Transform& tr = Target()->transform();
    tr.SetLocalPosition(tr.localPosition() + offset - applied);
    applied = offset;
}

void CameraShake::Update() {
    if (strength <= 0 || !Enabled()) {
        strength = 0;
        if (applied != Vec3(0)) Move(Vec3(0));
        return;
    }
    t_ += Time::deltaTime;
    // The decay is linear: halfway through duration half of start_ is left. The 0.01 floor avoids
    // a division by zero.
    strength = start_ * std::max(0.0f, 1 - t_ / std::max(0.01f, duration));
    // Three unrelated sines read as a jolt, and the same every run.
    const float w = t_ * frequency * 6.2831853f;
    // With the defaults a strength of 4 would give 0.2 and is capped at 0.15.
    const float a = std::min(maxOffset, strength * scale);
    Move(Vec3(std::sin(w * 1.0f), std::sin(w * 1.37f + 1.1f), std::sin(w * 0.71f + 2.3f) * 0.3f) * a);
}

void CameraShake::OnDisable() {
    strength = 0;
    if (applied != Vec3(0)) Move(Vec3(0));
}

ENG_REGISTER(CameraShake)
void CameraShake::Bind(ClassBuilder<CameraShake>& c) {
    c.field("target", &CameraShake::target)
        .field("scale", &CameraShake::scale)
        .field("maxOffset", &CameraShake::maxOffset)
        .field("duration", &CameraShake::duration)
        .field("frequency", &CameraShake::frequency)
        .field("strength", &CameraShake::strength)
        .op("Shake", &CameraShake::Shake);
}
