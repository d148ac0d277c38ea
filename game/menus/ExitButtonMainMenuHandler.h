#pragma once
// The main menu's exit dialogue: play halts while it shows; Yes quits the game, No closes it.
#include "engine/scene/Behaviour.h"

class ExitButtonMainMenuHandler : public eng::Behaviour {
    ENG_CLASS(ExitButtonMainMenuHandler, eng::Behaviour)
public:
    void Start() override;
    void OnDestroy() override;
    void ExitGameplayYesPressed();
    void ExitGameplayNoPressed();
};
