#pragma once
// Controls a flythrough some seconds after its point is reached or left: play (resume when paused),
// pause, resume, stop.
#include "engine/services/FlythroughTrigger.h"
#include "engine/services/Flythrough.h"

class TriggerControlGlideAfter : public eng::FlythroughTrigger {
    ENG_CLASS(TriggerControlGlideAfter, eng::FlythroughTrigger)
public:
    enum class GlideAction : int { Play = 0, Pause = 1, Resume = 2, Stop = 3, Nothing = 4 };
    GlideAction m_actionOnStart = GlideAction::Play;
    GlideAction m_actionOnEnd = GlideAction::Stop;   // kept for content; both calls carry out m_actionOnStart
    eng::Ref<eng::Flythrough> m_glide;
    float Delay = 1;

    TriggerControlGlideAfter() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void Perform();

private:
    void Schedule(eng::FlythroughPoint* poi, bool wanted);
};
