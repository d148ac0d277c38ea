#pragma once
// The clown's chainsaw prop: start, running and stop sounds and the "On" animation. Put away
// (during errands) it is hidden and ignores On and Off.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ChainSaw : public eng::Behaviour {
    ENG_CLASS(ChainSaw, eng::Behaviour)
public:
    eng::Ref<eng::Animator> SawAnimator;   // the prop's own when left empty
    eng::Ref<eng::AudioSource> ChainSawStartAudio;
    eng::Ref<eng::AudioSource> ChainSawLoopAudio;
    eng::Ref<eng::AudioSource> ChainSawStopAudio;
    bool isOn = false;
    bool isDisabled = false;

    void On();
    void Off();
    void Loop();        // the running sound, a second after the start
    void StopLoop();    // half a second after the stop
    void Disable();
    void ReEnable();
    void ToggleChainSaw();

    void Start() override;

private:
    void SetAnimatorOn(bool on);
};
