#pragma once
// Sets the "Start" bool of its own animation state machine `Delay` seconds after it comes into
// play (the escape's animated steps).
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"

class ExitStartDelay : public eng::Behaviour {
    ENG_CLASS(ExitStartDelay, eng::Behaviour)
public:
    eng::Ref<eng::Animator> Anim;
    float Delay = 0;
    void Start() override;
    void StartAnim();
};
