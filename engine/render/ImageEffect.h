#pragma once
// A full-screen effect applied after a camera draws, switched on and off with the component
// (the tilt-shift blur while aiming or examining, the depth of field, the glow). Effects on a
// camera's own object apply in component order.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

enum class ImageEffectKind { DepthBlur, Bloom, ColorGrade, Vignette };

class ImageEffect : public Component {
    ENG_CLASS(ImageEffect, Component)
public:
    ImageEffectKind kind = ImageEffectKind::DepthBlur;
    float intensity = 1;
    float focusDistance = 2;    // DepthBlur: sharp at this distance
    float focusRange = 1;       // DepthBlur: and within this much of it
    float blurRadius = 4;       // DepthBlur: pixels at full blur
    float threshold = 0.8f;     // Bloom: brightness that starts to glow
    Color tint = Color::White();
    float saturation = 1;       // ColorGrade
    float contrast = 1;         // ColorGrade
};

}  // namespace eng
