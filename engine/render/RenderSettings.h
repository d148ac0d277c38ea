#pragma once
// Fog and ambient light of the scene. Reset when a scene loads, then taken from the scene
// file's settings:
//
//   settings:
//     render: {fog: true, fogColor: [0.05, 0.05, 0.07], fogMode: Linear,
//              fogStartDistance: 7, fogEndDistance: 12, ambientLight: [0.1, 0.1, 0.12],
//              fogScatter: 0.3}
//
// `fogScatter` (0 to 4) is how much the air scatters a spot light held at the eye (the
// flashlight): its beam shows as a haze in the fog.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace eng {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    static inline Color ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
    static inline float ambientIntensity = 1;
    static inline float fogScatter = 0;

    static void Reset();
    // Applies a `render:` settings record; an unknown key or a wrong type changes nothing.
    static bool Apply(const Value& record, std::string& error);
    // How much of a surface at `distance` the fog hides, 0..1.
    static float FogAmount(float distance);
};

}  // namespace eng
