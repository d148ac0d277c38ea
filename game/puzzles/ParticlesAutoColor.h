#pragma once
// Particles tinted with the sun's colour (dust in a sunbeam), keeping their own transparency.
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Behaviour.h"

class ParticlesAutoColor : public eng::Behaviour {
    ENG_CLASS(ParticlesAutoColor, eng::Behaviour)
public:
    eng::Ref<eng::Light> Sun;
    eng::Ref<eng::ParticleEmitter> _particleSys;
    bool UseSunColor = true;
    void Awake() override;
};
