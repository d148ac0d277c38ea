#pragma once
// Stand-ins for the props the ray sends messages to, under the class and field names it reaches
// them by. Remove each one when the real class is built: two classes under one name would share
// one registry entry.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace standin {

class NVX_ClockBomb : public eng::Behaviour {
    ENG_CLASS(NVX_ClockBomb, eng::Behaviour)
public:
    bool activated = false;
    int armed = 0;
    void attiva() { ++armed; }
};

class NVX_PlayableAudio : public eng::Behaviour {
    ENG_CLASS(NVX_PlayableAudio, eng::Behaviour)
public:
    bool isPlaying = false;
    int played = 0;
    void PlaySound() { ++played; }
};

}  // namespace standin
