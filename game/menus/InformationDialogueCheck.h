#pragma once
// On the main menu: opens the information notice once when the configuration has one.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

class InformationDialogueCheck : public eng::Behaviour {
    ENG_CLASS(InformationDialogueCheck, eng::Behaviour)
public:
    eng::TemplateRef InformationDialogue;
    eng::Ref<eng::GameObject> InformationDialogueInstance;
    void Update() override;
};
