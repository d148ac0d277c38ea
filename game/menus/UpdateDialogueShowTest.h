#pragma once
// On the main menu: opens the update offer once when the start-up decided to show it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

class UpdateDialogueShowTest : public eng::Behaviour {
    ENG_CLASS(UpdateDialogueShowTest, eng::Behaviour)
public:
    eng::TemplateRef UpdateDialogue;
    eng::Ref<eng::GameObject> UpdateDialogueInstance;
    void Update() override;
};
