#pragma once
// Destroys its objects when its point is reached and when it is left.
#include "engine/services/FlythroughTrigger.h"
#include "engine/scene/GameObject.h"

class GlideDestroyAll : public eng::FlythroughTrigger {
    ENG_CLASS(GlideDestroyAll, eng::FlythroughTrigger)
public:
    eng::RefList<eng::GameObject> Objects;

    GlideDestroyAll() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void Perform();
};
