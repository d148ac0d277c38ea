/*
 * Flickers a light by ramping its intensity to one random target after another, and makes the
 * emissive objects glow in step. Awake finds the light and the base glow colour, then Start
 * launches LightAnim, a sequence that advances once per frame until the light is gone.
 */
#include "game/puzzles/LightAnimation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

using namespace eng;

// Applies the sRGB transfer curve: 0.002 falls on the straight part and gives about 0.026, while
// 0.5 gives about 0.735. Negative input becomes 0; values above 1 are not capped.
float LightAnimation::LinearToGamma(float v) {
    if (v <= 0) return 0;
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

void LightAnimation::Awake() {
    LightIntensity = gameObject().GetComponent<Light>();
    if (EmissiveObjects.empty() || !EmissiveObjects[0]) {
        // When only the first entry is missing, startColor keeps its set value and the others
        // still glow.
        objectsAdded = !EmissiveObjects.empty();
        return;
    }
    // The first object's emission serves as the base colour for all of them.
    startColor = EmissiveObjects[0]->EffectiveEmission();
    objectsAdded = true;
}

void LightAnimation::Start() {
    if (!LightIntensity) {
        Log::Warning("LightAnimation {}: no light on its object to flicker", gameObject().name());
        return;
    }
    StartSequence(LightAnim());
}

Sequence LightAnimation::LightAnim() {
    // Taken once, before the first dip, so that targets measured from it do not drift downwards.
    StartIntensity = LightIntensity ? LightIntensity->intensity : 0;
    for (;;) {
        Light* light = LightIntensity.get();
        if (!light) co_return;
        const float from = light->intensity;
        // With StartIntensity 2 and _randomIntensity 0.5, targets lie between 1.5 and 2.
        const float to = StartIntensity - Random::Range(0.0f, _randomIntensity);
        float t = 0;
        while (t < 1) {
            const float value = from + (to - from) * t;
            if (Light* l = LightIntensity.get()) l->intensity = value;
            const float k = LinearToGamma(value * intensityMultiplier);
            const Color glow(startColor.r * k, startColor.g * k, startColor.b * k, startColor.a * k);
            if (objectsAdded)
                for (auto& r : EmissiveObjects)
                    if (MeshRenderer* m = r.get()) m->SetEmission(glow);
            // At _speed 2 a ramp takes about half a second. The next one starts from the light's
            // actual intensity, so there is no jump.
            t += Time::deltaTime * _speed;
            co_await NextFrame();
        }
        co_await NextFrame();
    }
}

ENG_REGISTER(LightAnimation)
void LightAnimation::Bind(ClassBuilder<LightAnimation>& c) {
    c.field("LightIntensity", &LightAnimation::LightIntensity)
        .field("StartIntensity", &LightAnimation::StartIntensity)
        .field("_speed", &LightAnimation::_speed)
        .field("_randomIntensity", &LightAnimation::_randomIntensity)
        .field("intensityMultiplier", &LightAnimation::intensityMultiplier)
        .field("EmissiveObjects", &LightAnimation::EmissiveObjects)
        .field("startColor", &LightAnimation::startColor)
        .field("objectsAdded", &LightAnimation::objectsAdded);
}
