#pragma once
// Activates its objects when its point is reached and when it is left, at once or after a delay.
#include "engine/services/FlythroughTrigger.h"
#include "engine/scene/GameObject.h"

class GlideEnable : public eng::FlythroughTrigger {
    ENG_CLASS(GlideEnable, eng::FlythroughTrigger)
public:
    eng::RefList<eng::GameObject> ToEnable;
    float Delay = 0;

    GlideEnable() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void Perform();

private:
    void Act(eng::FlythroughPoint* poi);
};
