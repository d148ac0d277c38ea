#pragma once
// The gameplay scene's exit dialogue: play halts while it shows; Yes leaves for the main menu,
// No closes it.
#include <string>

#include "engine/scene/Behaviour.h"

class ExitButtonGameplayHandler : public eng::Behaviour {
    ENG_CLASS(ExitButtonGameplayHandler, eng::Behaviour)
public:
    std::string GameplayExitSceneName;

    void Start() override;
    void OnDestroy() override;
    void ExitGameplayYesPressed();
    void ExitGameplayNoPressed();
};
