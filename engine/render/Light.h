#pragma once
// A light: directional (the sun, the moon through the windows), point (lamps) or spot (the
// flashlight). A directional or spot light shines along its transform's forward.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
    ENG_CLASS(Light, Component)
public:
    Light();
    ~Light() override;

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;          // point and spot
    float spotAngle = 30;      // full cone angle, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
};

}  // namespace eng
