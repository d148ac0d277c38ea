#pragma once
// A room's acoustics: a box (centre and size in the object's space, turned with it) and the
// reverb heard while the listener stands in it. The smallest zone that holds the listener wins;
// outside every zone the sound is dry. The OpenAL output renders it through EFX where the
// device has it (OpenAL Soft always does); elsewhere it is only a number in the mix.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

// What the output is asked to sound like; the defaults are a small furnished room.
struct ReverbOut {
    float decayTime = 0.8f;     // seconds, 0.1 to 20
    float density = 1;          // 0 to 1
    float diffusion = 1;        // 0 to 1
    float gain = 0.32f;         // the reverb's overall level, 0 to 1
    float gainHF = 0.6f;        // soft furnishings eat the highs, 0 to 1
    float reflections = 0.4f;   // early reflections, 0 to 3.16
    float lateDelay = 0.02f;    // seconds, 0 to 0.1
    float wet = 0;              // 0: dry (outside every zone), 1: the zone's full reverb
    bool operator==(const ReverbOut&) const = default;
};

class AudioReverbZone : public Component {
    ENG_CLASS(AudioReverbZone, Component)
public:
    Vec3 center{0};
    Vec3 size{4, 3, 4};
    float decayTime = 0.8f;
    float density = 1;
    float diffusion = 1;
    float gain = 0.32f;
    float gainHF = 0.6f;
    float reflections = 0.4f;
    float lateDelay = 0.02f;

    bool Contains(Vec3 world) const;
    float Volume() const;
    ReverbOut Reverb() const;   // clamped to the ranges above, wet 1

    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace eng
