#pragma once
// Shows the clown's chainsaw and starts it, unless it is out already.
#include "engine/services/FlythroughTrigger.h"
#include "engine/scene/GameObject.h"

class GlideTurnChainSaw : public eng::FlythroughTrigger {
    ENG_CLASS(GlideTurnChainSaw, eng::FlythroughTrigger)
public:
    eng::Ref<eng::GameObject> ChainSaw;

    GlideTurnChainSaw() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void Perform();
};
