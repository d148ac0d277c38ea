#pragma once
// The main menu's back key (Escape): opens and closes the exit dialogue.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

class MainMenuBackHandler : public eng::Behaviour {
    ENG_CLASS(MainMenuBackHandler, eng::Behaviour)
public:
    eng::TemplateRef ExitDialogue;
    eng::Ref<eng::GameObject> ExitDialogueInstance;

    void Update() override;
    void GameExitButtonPressed();
};
