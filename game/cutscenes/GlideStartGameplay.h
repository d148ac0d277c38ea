#pragma once
// Starts gameplay from a cutscene (the controller starts it once per scene, whoever asks).
#include "engine/services/FlythroughTrigger.h"
#include "game/daycycle/GamePlayController.h"

class GlideStartGameplay : public eng::FlythroughTrigger {
    ENG_CLASS(GlideStartGameplay, eng::FlythroughTrigger)
public:
    eng::Ref<GamePlayController> Controller;

    GlideStartGameplay() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void Perform();
};
