/*
 * Rotates its object each frame and counts full turns in either direction, because angle_ gathers
 * the size of each step without its sign.
 */
#include "game/kit/Spinner.h"

#include <cmath>

#include "engine/core/Time.h"

using namespace eng;

void Spinner::Update() {
    float step = speed * Time::deltaTime;
    transform().Rotate(axis * step, Space::Self);
    angle_ += std::abs(step);
    // A long frame may finish several turns: 350 plus 400 degrees gives 750, so two messages and
    // 30 left over.
    while (angle_ >= 360.0f) {
        angle_ -= 360.0f;
        ++turns;
        if (GameObject* t = target.get()) t->SendMessage("Spun", Value(turns));
    }
}

ENG_REGISTER(Spinner)
void Spinner::Bind(ClassBuilder<Spinner>& c) {
    c.field("speed", &Spinner::speed)
        .field("axis", &Spinner::axis)
        .field("target", &Spinner::target)
        .field("turns", &Spinner::turns)
        .op("Reverse", &Spinner::Reverse)
        .op("Stop", &Spinner::Stop);
}
