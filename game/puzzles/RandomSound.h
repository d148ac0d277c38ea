#pragma once
// A one-shot: plays one of its sounds at random and removes its object when the sound is over.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

class RandomSound : public eng::Behaviour {
    ENG_CLASS(RandomSound, eng::Behaviour)
public:
    std::vector<eng::AudioClipRef> sounds;
    eng::Ref<eng::AudioSource> aSource;
    void Awake() override;
    void Start() override;

private:
    eng::Sequence PlaySounds(float length);
};
