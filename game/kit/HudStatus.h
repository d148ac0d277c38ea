#pragma once
// The HUD's standing lines: the day counter ("DAY 2 / 5", from the day cycle) and the
// objective, shown again for a few seconds whenever the player asks ("Objective", O).
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include "game/daycycle/GamePlayController.h"

class HudStatus : public eng::Behaviour {
    ENG_CLASS(HudStatus, eng::Behaviour)
public:
    eng::Ref<eng::Text> DayText;
    eng::Ref<eng::GameObject> Objective;   // the mission line, with its canvas group and fade

    void ShowObjective();
    void GetPlayer();   // binds the day cycle; also at the start, never searched for a frame
    void Start() override;
    void Update() override;

private:
    int shownDay_ = -1, shownMax_ = -1;
    eng::Ref<GamePlayController> controller_;
};
