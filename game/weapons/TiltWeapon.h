#pragma once
// Sways its object (a weapon holder) against the look input, so that the weapon lags behind
// turns; without input, or switched off, it eases back to rest.
#include "engine/scene/Behaviour.h"

class TiltWeapon : public eng::Behaviour {
    ENG_CLASS(TiltWeapon, eng::Behaviour)
public:
    float smooth = 4;        // a frame eases by its duration x smooth
    float tiltAngle = 5;     // degrees per unit of look input
    bool on = false;         // set before the first frame

    void Start() override { on = true; }
    void Update() override;
};
