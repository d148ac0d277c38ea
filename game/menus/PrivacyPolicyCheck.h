#pragma once
// On the main menu: opens the privacy notice once when the start-up decided to show it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

class PrivacyPolicyCheck : public eng::Behaviour {
    ENG_CLASS(PrivacyPolicyCheck, eng::Behaviour)
public:
    eng::TemplateRef PrivacyDialogue;
    eng::Ref<eng::GameObject> PrivacyDialogueInstance;
    void Update() override;
};
