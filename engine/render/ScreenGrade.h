#pragma once
// The player's own grade of the lit picture, applied after lighting and tone mapping and before
// the HUD: the brightness calibrated on the brightness screen (a gamma: above 1 lifts the
// shadows, below 1 deepens them, white stays white) and whether the film grain is drawn.
// Outlives scenes; the game sets it from its settings.
#include <algorithm>
#include <cmath>

namespace eng {

struct ScreenGrade {
    static inline float brightness = 1;
    static inline bool grain = true;
    static constexpr float kMinBrightness = 0.5f, kMaxBrightness = 1.8f;

    // What the post pass uses: the brightness kept to its safe range.
    static float Gamma() {
        return std::isfinite(brightness) ? std::clamp(brightness, kMinBrightness, kMaxBrightness) : 1.0f;
    }
    // One channel (0..1, display encoded) as graded.
    static float Apply(float c) { return std::pow(std::clamp(c, 0.0f, 1.0f), 1.0f / Gamma()); }
};

}  // namespace eng
