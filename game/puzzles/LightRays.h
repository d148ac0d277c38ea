#pragma once
// Light-ray planes: turned to the sun and, if asked, tinted with its colour; their noise is
// offset at random so that no two look alike.
#include <string>

#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"

class LightRays : public eng::Behaviour {
    ENG_CLASS(LightRays, eng::Behaviour)
public:
    eng::Ref<eng::Light> Sun;
    bool AlignWithSunDirection = true;
    bool GetColorFromSun = false;
    std::string sunTag = "Sun";
    eng::Vec2 noiseOffset{0, 0};   // of the rays' noise texture
    void Start() override;
};
