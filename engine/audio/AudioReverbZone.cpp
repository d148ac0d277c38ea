/*
 * Tests whether a world point lies in a turned, scaled box and turns the zone's fields into reverb
 * settings within range. While enabled, the zone is in the audio system's list, which uses
 * Contains and Volume to choose one zone and then asks that one for Reverb.
 */
#include "engine/audio/AudioReverbZone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// std::clamp would let NaN through, so anything not finite takes the fallback.
float Clamp(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
}  // namespace

bool AudioReverbZone::Contains(Vec3 world) const {
    const Transform& t = transform();
    // Only position and rotation are undone here, so local is still in world units and the box has
    // to be scaled to match.
    Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    Vec3 scale = t.lossyScale();
    // A mirrored object has negative scale; without abs its half extents would be negative and
    // hold no point. Size 4 at scale -2 gives a half extent of 4.
    Vec3 half = glm::abs(size * scale) * 0.5f;
    Vec3 c = center * scale;
    return std::fabs(local.x - c.x) <= half.x && std::fabs(local.y - c.y) <= half.y && std::fabs(local.z - c.z) <= half.z;
}

float AudioReverbZone::Volume() const {
    Vec3 s = glm::abs(size * transform().lossyScale());
    return s.x * s.y * s.z;
}

ReverbOut AudioReverbZone::Reverb() const {
    ReverbOut r;
    // r still holds the struct's defaults, which serve as fallbacks: a decayTime of 50 becomes 20,
    // NaN becomes 0.8.
    r.decayTime = Clamp(decayTime, 0.1f, 20, r.decayTime);
    r.density = Clamp(density, 0, 1, r.density);
    r.diffusion = Clamp(diffusion, 0, 1, r.diffusion);
    r.gain = Clamp(gain, 0, 1, r.gain);
    r.gainHF = Clamp(gainHF, 0, 1, r.gainHF);
    r.reflections = Clamp(reflections, 0, 3.16f, r.reflections);
    r.lateDelay = Clamp(lateDelay, 0, 0.1f, r.lateDelay);
    r.wet = 1;
    return r;
}

void AudioReverbZone::OnEnable() {
    if (auto* sys = AudioSystem::Of(*this); sys && !registered_) {
        sys->Add(this);
        registered_ = true;
    }
}

void AudioReverbZone::OnDisable() {
    if (auto* sys = AudioSystem::Of(*this); sys && registered_) sys->Remove(this);
    registered_ = false;
}

ENG_REGISTER(AudioReverbZone)

void AudioReverbZone::Bind(ClassBuilder<AudioReverbZone>& c) {
    c.field("center", &AudioReverbZone::center)
        .field("size", &AudioReverbZone::size)
        .field("decayTime", &AudioReverbZone::decayTime)
        .field("density", &AudioReverbZone::density)
        .field("diffusion", &AudioReverbZone::diffusion)
        .field("gain", &AudioReverbZone::gain)
        .field("gainHF", &AudioReverbZone::gainHF)
        .field("reflections", &AudioReverbZone::reflections)
        .field("lateDelay", &AudioReverbZone::lateDelay);
}

}  // namespace eng
