#pragma once
// The player's stamina. While busy (examining, reading, in the inventory) it neither drains
// nor recovers, so nothing that stops the player costs him breath.
#include "engine/scene/Behaviour.h"

class NVX_Stamina : public eng::Behaviour {
    ENG_CLASS(NVX_Stamina, eng::Behaviour)
public:
    float stamina = 100;
    float maxStamina = 100;
    float recoverySpeed = 10;   // points per second while not busy
    bool busy = false;

    void SetBusy(bool value) { busy = value; }

    void Update() override;
};
