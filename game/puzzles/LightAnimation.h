#pragma once
// A flickering light: endless dips of its intensity below where it started, and the glow of its
// lamp shades and bulbs following it.
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

class LightAnimation : public eng::Behaviour {
    ENG_CLASS(LightAnimation, eng::Behaviour)
public:
    eng::Ref<eng::Light> LightIntensity;
    float StartIntensity = 0;
    float _speed = 5;
    float _randomIntensity = 0.2f;
    float intensityMultiplier = 1;
    eng::RefList<eng::MeshRenderer> EmissiveObjects;
    eng::Color startColor{0, 0, 0, 0};
    bool objectsAdded = true;

    static float LinearToGamma(float v);   // the sRGB transfer curve

    void Awake() override;
    void Start() override;

private:
    eng::Sequence LightAnim();
};
