#pragma once
// Swings a door when its point is reached (it toggles whatever the lock); with CheckAlreadyOpen an
// open door is left open.
#include "engine/services/FlythroughTrigger.h"
#include "game/inventory/NVX_NormalDoor.h"

class GlideOpenDoorTriger : public eng::FlythroughTrigger {
    ENG_CLASS(GlideOpenDoorTriger, eng::FlythroughTrigger)
public:
    eng::Ref<NVX_NormalDoor> Door;
    bool CheckAlreadyOpen = false;

    GlideOpenDoorTriger() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
};
