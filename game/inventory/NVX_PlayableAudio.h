#pragma once
// A radio, a music box: the player plays one of its sounds; one still playing is not restarted.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

class NVX_PlayableAudio : public eng::Behaviour {
    ENG_CLASS(NVX_PlayableAudio, eng::Behaviour)
public:
    bool isPlaying = false;
    float AudioVolume = 1;
    eng::Ref<eng::AudioSource> SourceAudio;
    std::vector<eng::AudioClipRef> Sounds;

    void PlaySound();
    void Update() override;
};
