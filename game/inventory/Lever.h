#pragma once
// A lever: each throw flips it between its off and on poses with a sound and invokes its on or
// off event; with AutoOffSpring it springs back to off after every throw on.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

class Lever : public eng::Behaviour {
    ENG_CLASS(Lever, eng::Behaviour)
public:
    eng::Event OnInteractOn, OnInteractOff;
    bool isOn = false;
    eng::Vec3 openRotation{0, 0, 0};       // local Euler angles
    eng::Vec3 closedRotation{0, 0, 0};
    float animationTime = 0.5f;
    eng::Ref<eng::AudioSource> aSource;
    eng::AudioClipRef Open, Close;
    bool performing = false;
    bool AutoOffSpring = false;

    void InteractLever();
    void PerformAction();
    void PlayAudioClip(const eng::AudioClipRef& sound);

    void Start() override;

private:
    eng::Sequence AfterThrow();
};
