#pragma once
// The helicopter's main rotor: spins up toward MaxWingSpeed while Started, runs down at the
// same rate otherwise. The speed is not clamped, so it may end a fraction past either end.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class HelicopterControl : public eng::Behaviour {
    ENG_CLASS(HelicopterControl, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> UperWing;
    float MaxWingSpeed = 20;      // degrees per second
    float Acceleration = 10;      // degrees per second, per second
    float CurrentWingSpeed = 0;
    bool Started = false;

    void StartHelicopter() { Started = true; }
    void StopHelicopter() { Started = false; }
    void Update() override;
};
