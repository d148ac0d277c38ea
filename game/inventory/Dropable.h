#pragma once
// A prop that hangs or stands fixed until the player lets it go; a hard landing is heard by the
// clown. Every contact is judged, so a bouncing object can alert more than once.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

class Dropable : public eng::Behaviour {
    ENG_CLASS(Dropable, eng::Behaviour)
public:
    float strength = 10;                   // impact speed above which a fall is loud
    eng::AudioClipRef Clip;
    eng::Ref<eng::AudioSource> audioSource;   // added before the first frame

    void InteractDropable();

    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};
