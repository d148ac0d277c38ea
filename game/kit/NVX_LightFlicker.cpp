/*
 * Works out a brightness share each frame, either a slow shimmer or a burst of random stutters,
 * and multiplies the light and the glow by it. Update picks level and Apply writes it out; Awake
 * must have read the starting intensity and emission first. The randomness comes from a private
 * generator, so it depends on the seed and on the run of frames, not on other users of random
 * numbers.
 */
#include "game/kit/NVX_LightFlicker.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"

using namespace eng;

// Steps a 32-bit generator that wraps on overflow and uses its upper 24 bits, which a float holds
// exactly, so the result is at least 0 and stays below 1.
float NVX_LightFlicker::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1 << 24);
}

void NVX_LightFlicker::Awake() {
    if (!targetLight) targetLight = GetComponent<Light>();
    state_ = uint32_t(seed) * 2654435761u + 1;
    if (Light* l = targetLight.get()) base_ = l->intensity;
    if (MeshRenderer* g = glow.get()) glowBase_ = g->EffectiveEmission(0);
}

void NVX_LightFlicker::Apply() {
    if (Light* l = targetLight.get()) {
        // A level written by someone else since our last write is the new level to flicker around.
        if (l->intensity != written_) base_ = l->intensity;
        written_ = base_ * level;
        l->intensity = written_;
    }
    if (MeshRenderer* g = glow.get())
        g->SetEmission(Color(glowBase_.r * level, glowBase_.g * level, glowBase_.b * level, glowBase_.a));
}

void NVX_LightFlicker::Update() {
    const float dt = Time::deltaTime;
    if (dt <= 0) return;
    // The chance is scaled by the frame's duration: 6 bursts a minute at 0.02 s gives 0.002 per
    // frame.
    if (!inBurst && Next() < burstsPerMinute / 60 * dt) {
        inBurst = true;
        // Between half and one and a half times burstLength, so 0.3 to 0.9 s by default.
        burstLeft_ = burstLength * (0.5f + Next());
        // Zero makes the first stutter level get picked in this same frame.
        stutterLeft_ = 0;
    }
    if (inBurst) {
        burstLeft_ -= dt;
        stutterLeft_ -= dt;
        if (stutterLeft_ <= 0) {
            // Short random cuts, mostly dark, now and then back up for a moment.
            stutterLeft_ = 0.03f + 0.09f * Next();
            stutterLevel_ = Next() < 0.6f ? lowest + (0.3f - lowest) * Next() : 0.7f + 0.3f * Next();
        }
        level = stutterLevel_;
        // The shimmer below then takes over at once and replaces the stutter level.
        if (burstLeft_ <= 0) inBurst = false;
    }
    if (!inBurst) {
        shimmerPhase_ += dt * (7 + 5 * Next());
        // The sine term runs from 0 to 2, so a shimmer of 0.08 keeps level between 0.92 and 1.
        level = 1 - shimmer * 0.5f * (1 + std::sin(shimmerPhase_));
    }
    level = std::clamp(level, 0.0f, 1.0f);
    Apply();
}

// Gives back the full level, so that a light disabled in mid-burst is not left dark.
void NVX_LightFlicker::OnDisable() {
    level = 1;
    inBurst = false;
    Apply();
}

ENG_REGISTER(NVX_LightFlicker)
void NVX_LightFlicker::Bind(ClassBuilder<NVX_LightFlicker>& c) {
    c.field("targetLight", &NVX_LightFlicker::targetLight)
        .field("glow", &NVX_LightFlicker::glow)
        .field("shimmer", &NVX_LightFlicker::shimmer)
        .field("burstsPerMinute", &NVX_LightFlicker::burstsPerMinute)
        .field("burstLength", &NVX_LightFlicker::burstLength)
        .field("lowest", &NVX_LightFlicker::lowest)
        .field("seed", &NVX_LightFlicker::seed)
        .field("level", &NVX_LightFlicker::level)
        .field("inBurst", &NVX_LightFlicker::inBurst);
}
