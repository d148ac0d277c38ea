/*
 * Start records the rest pose of each part. Update turns the ground covered since the last frame
 * into a stride phase and a smoothed strength, then sets each part to its rest pose plus an
 * offset. Working from the rest pose and not from the last frame keeps errors from adding up.
 */
#include "game/enemy/ClownGait.h"

#include <cmath>

#include "engine/core/Time.h"

using namespace eng;

void ClownGait::Start() {
    last_ = transform().position();
    rest_.clear();
    for (auto& p : Parts) {
        GameObject* g = p.get();
        // An empty slot gets an entry too, so that rest_ and Parts share their indices.
        rest_.push_back(g ? Rest{g->transform().localPosition(), g->transform().localRotation()} : Rest{Vec3(0), Quat(1, 0, 0, 0)});
    }
}

void ClownGait::Update() {
    const Vec3 now = transform().position();
    Vec3 moved = now - last_;
    // Height is left out, so rising or falling is no stride.
    moved.y = 0;
    last_ = now;
    const float step = glm::length(moved), dt = Time::deltaTime;
    // A flash or a new day's placement is no stride.
    if (step < 1.0f && StrideLength > 0.05f) phase_ = std::fmod(phase_ + step / StrideLength, 2.0f);
    const float speed = dt > 0 && step < 1.0f ? step / dt : 0;
    // Full strength from 1.2 metres per second; 0.6 gives half.
    const float want = std::min(1.0f, speed / 1.2f);
    // The cap at 1 keeps a long frame from overshooting the target.
    amount_ += (want - amount_) * std::min(1.0f, 6 * dt);
    const float pi = 3.14159265f;
    // One stride is one unit of phase. At 0.5 and 1.5 the lift peaks alike, while the roll is +4
    // and then -4 degrees at full strength; that is why the phase wraps at 2 and not at 1.
    const float lift = Lift * amount_ * std::fabs(std::sin(phase_ * pi));
    const float roll = Roll * amount_ * std::sin(phase_ * pi);
    for (size_t i = 0; i < Parts.size() && i < rest_.size(); ++i) {
        GameObject* g = Parts[i].get();
        if (!g) continue;
        g->transform().SetLocalPosition(rest_[i].position + Vec3(0, lift, 0));
        // The neck turns itself toward what it looks at; only its height follows the stride.
        if (i == 0) g->transform().SetLocalRotation(rest_[i].rotation * math::Euler(Vec3(0, 0, roll)));
    }
}

ENG_REGISTER(ClownGait)
void ClownGait::Bind(ClassBuilder<ClownGait>& c) {
    c.field("Parts", &ClownGait::Parts)
        .field("StrideLength", &ClownGait::StrideLength)
        .field("Lift", &ClownGait::Lift)
        .field("Roll", &ClownGait::Roll);
}
