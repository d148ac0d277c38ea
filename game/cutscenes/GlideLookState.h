#pragma once
// Writes a bool animation parameter when its point is reached, and flips it back after Duration
// seconds (never with a negative Duration).
#include "engine/services/FlythroughTrigger.h"
#include <string>

#include "engine/anim/Animator.h"

class GlideLookState : public eng::FlythroughTrigger {
    ENG_CLASS(GlideLookState, eng::FlythroughTrigger)
public:
    eng::Ref<eng::Animator> Anim;
    float Duration = 3;
    std::string boolStateName = "LookLeft";
    bool value = true;
    float Delay = 0;

    GlideLookState() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void Perform();
    void TurnOff();
};
