#pragma once
// Invokes its configured event when its point is reached and when it is left.
#include "engine/services/FlythroughTrigger.h"
#include "engine/scene/Event.h"

class GlideEvent : public eng::FlythroughTrigger {
    ENG_CLASS(GlideEvent, eng::FlythroughTrigger)
public:
    eng::Event Event;

    GlideEvent() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void Perform();
};
