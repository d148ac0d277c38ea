/*
 * Both trigger flags go up in the constructor, and the two point callbacks sit beside one private
 * Act, with TurnOff public as a separate ending step.
 */
#pragma once
// Sets the "Fall" animation parameter for Duration seconds.
#include "engine/services/FlythroughTrigger.h"
#include "engine/anim/Animator.h"

class GlideFallState : public eng::FlythroughTrigger {
    ENG_CLASS(GlideFallState, eng::FlythroughTrigger)
public:
    eng::Ref<eng::Animator> Anim;
    float Duration = 3;

    GlideFallState() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void TurnOff();

private:
    void Act(eng::FlythroughPoint* poi);
};
