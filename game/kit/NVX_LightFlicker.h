#pragma once
// Makes a light unsteady: a faint restless shimmer, and now and then a burst of stutters when it
// nearly goes out. A glowing bulb or shade can follow it. Whoever else sets the light's
// intensity (the flashlight's battery) sets the level it flickers around.
#include <cstdint>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

class NVX_LightFlicker : public eng::Behaviour {
    ENG_CLASS(NVX_LightFlicker, eng::Behaviour)
public:
    eng::Ref<eng::Light> targetLight;       // its own object's light when left empty
    eng::Ref<eng::MeshRenderer> glow;       // emission follows the light, if set
    float shimmer = 0.08f;                  // share of the level the steady light wanders by
    float burstsPerMinute = 6;
    float burstLength = 0.6f;               // seconds
    float lowest = 0.05f;                   // share of the level at the darkest stutter
    int seed = 1;
    float level = 1;                        // this frame's share of the full intensity
    bool inBurst = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    float Next();
    void Apply();
    uint32_t state_ = 1;
    float base_ = 0, written_ = -1;
    eng::Color glowBase_ = eng::Color::Black();
    float burstLeft_ = 0, stutterLeft_ = 0, stutterLevel_ = 1, shimmerPhase_ = 0;
};
