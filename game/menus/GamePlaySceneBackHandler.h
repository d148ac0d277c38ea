#pragma once
// The gameplay scene's back key (Escape) opens and closes the exit dialogue; at its start the banner
// goes and the gameplay-start ad is requested.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

class GamePlaySceneBackHandler : public eng::Behaviour {
    ENG_CLASS(GamePlaySceneBackHandler, eng::Behaviour)
public:
    eng::TemplateRef ExitDialogue;
    eng::Ref<eng::GameObject> ExitDialogueInstance;

    void Update() override;
    void Start() override;
};
