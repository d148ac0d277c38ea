#pragma once
// Requests the game-start ad once per main-menu display, as soon as the ads are ready.
#include "engine/scene/Behaviour.h"

class MainMenuHandler : public eng::Behaviour {
    ENG_CLASS(MainMenuHandler, eng::Behaviour)
public:
    void Start() override;
    void TestIconAdShow();
    void LoadAdsTestSceneWithLoadingScreen();
};
