/*
 * Copies the sun's rotation, and on request its colour, once at start, so a sun that moves later
 * is not followed. The noise offset is drawn whether or not a sun is found.
 */
#include "game/puzzles/LightRays.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"

using namespace eng;

void LightRays::Start() {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    // The tint sits inside this branch: GetColorFromSun has no effect unless AlignWithSunDirection
    // is also set.
    if (AlignWithSunDirection)
        if (GameObject* sun = FindWithTag(sunTag)) {
            Sun = sun->GetComponent<Light>();
            transform().SetRotation(sun->transform().rotation());
            if (GetColorFromSun && renderer && Sun) renderer->SetColor(Sun->color);
        }
    noiseOffset = {Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f)};
}

ENG_REGISTER(LightRays)
void LightRays::Bind(ClassBuilder<LightRays>& c) {
    c.field("Sun", &LightRays::Sun)
        .field("AlignWithSunDirection", &LightRays::AlignWithSunDirection)
        .field("GetColorFromSun", &LightRays::GetColorFromSun)
        .field("sunTag", &LightRays::sunTag)
        .field("noiseOffset", &LightRays::noiseOffset);
}
