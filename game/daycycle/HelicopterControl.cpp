/*
 * Keeps the rotor's speed as a running sum, changed a little each frame, and turns the wing object
 * about Y by it. The two switches just flip Started, so the next Update picks the change up.
 */
#include "game/daycycle/HelicopterControl.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

using namespace eng;

void HelicopterControl::Update() {
    const float dt = Time::deltaTime;
    // Scaled by frame time, so the ramp does not depend on frame rate: at the defaults, 20 / 10
    // gives about 2 s from rest to full speed.
    if (Started && CurrentWingSpeed < MaxWingSpeed) CurrentWingSpeed += Acceleration * dt;
    if (!Started && CurrentWingSpeed > 0) CurrentWingSpeed -= Acceleration * dt;
    if (GameObject* wing = UperWing.get()) wing->transform().Rotate(Vec3(0, dt * CurrentWingSpeed, 0));
}

ENG_REGISTER(HelicopterControl)
void HelicopterControl::Bind(ClassBuilder<HelicopterControl>& c) {
    c.field("UperWing", &HelicopterControl::UperWing)
        .field("MaxWingSpeed", &HelicopterControl::MaxWingSpeed)
        .field("Acceleration", &HelicopterControl::Acceleration)
        .field("CurrentWingSpeed", &HelicopterControl::CurrentWingSpeed)
        .field("Started", &HelicopterControl::Started)
        .op("StartHelicopter", &HelicopterControl::StartHelicopter)
        .op("StopHelicopter", &HelicopterControl::StopHelicopter);
}
