#pragma once
// The level selection's back key goes straight to the main menu; at its start the banner shows
// and the selection-screen ad is requested.
#include <string>

#include "engine/scene/Behaviour.h"

class SelectionScreenBackHandler : public eng::Behaviour {
    ENG_CLASS(SelectionScreenBackHandler, eng::Behaviour)
public:
    std::string MainMenuSceneName = "MainMenu";
    void Start() override;
    void Update() override;
};
