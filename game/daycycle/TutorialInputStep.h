#pragma once
// Reports a tutorial step done when the player uses what the step teaches: any of `Buttons`
// pressed, or any of `Axes` moved past `AxisThreshold`, for `HoldTime` seconds in all, while
// the step's hint is on screen. The touch controls drive the same buttons and axes as the keys,
// so one reporter serves both.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

class TutotialManager;

class TutorialInputStep : public eng::Behaviour {
    ENG_CLASS(TutorialInputStep, eng::Behaviour)
public:
    eng::Ref<TutotialManager> Tutorial;   // unset: the scene's tutorial
    int Step = 0;
    std::vector<std::string> Buttons;
    std::vector<std::string> Axes;
    float AxisThreshold = 0.3f;
    float HoldTime = 0;
    float usedFor = 0;                    // seconds of use so far

    void Update() override;
};
