#pragma once
// The day banner: "Day" in the player's language and the day's number, shown at once when the
// day cycle switches it on, fading from 3 s and off at 4 s. A day that starts while the banner
// is still up finds it on already and leaves it showing the earlier day.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

class GamePlayController;

class MissionStart : public eng::Behaviour {
    ENG_CLASS(MissionStart, eng::Behaviour)
public:
    eng::Ref<GamePlayController> Controller;   // unset: the scene's day cycle
    eng::Ref<eng::Text> Text;

    static constexpr float kFadeOutAfter = 3;
    static constexpr float kOffAfter = 4;

    void OnEnable() override;
    void FadeOut();
    void TurnOff();
};
