#pragma once
// The ads test scene's way back to the main menu.
#include "engine/scene/Behaviour.h"

class AdsTestSceneHandler : public eng::Behaviour {
    ENG_CLASS(AdsTestSceneHandler, eng::Behaviour)
public:
    void BackButtonPressed();
};
