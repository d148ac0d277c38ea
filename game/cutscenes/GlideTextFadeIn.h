#pragma once
// Fades a text panel in or out when its point is reached and when it is left.
#include "engine/services/FlythroughTrigger.h"
#include "game/inventory/NVX_UIFade.h"

class GlideTextFadeIn : public eng::FlythroughTrigger {
    ENG_CLASS(GlideTextFadeIn, eng::FlythroughTrigger)
public:
    eng::Ref<NVX_UIFade> Fade;
    bool FadeIn = true;
    float Delay = 0;

    GlideTextFadeIn() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void Perform();

private:
    void Act(eng::FlythroughPoint* poi);
};
