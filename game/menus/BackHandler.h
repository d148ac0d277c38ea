#pragma once
// Any scene's back key: straight to `BackSceneName`.
#include <string>

#include "engine/scene/Behaviour.h"

class BackHandler : public eng::Behaviour {
    ENG_CLASS(BackHandler, eng::Behaviour)
public:
    std::string BackSceneName = "MainMenu";
    void Update() override;
};
