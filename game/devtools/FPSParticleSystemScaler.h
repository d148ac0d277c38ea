#pragma once
// Holds a particle scale for the frame-rate tools; it remembers the scale it started with.
#include "engine/scene/Behaviour.h"

class FPSParticleSystemScaler : public eng::Behaviour {
    ENG_CLASS(FPSParticleSystemScaler, eng::Behaviour)
public:
    float particlesScale = 1;
    float oldScale = 0;
    void Start() override { oldScale = particlesScale; }
};
