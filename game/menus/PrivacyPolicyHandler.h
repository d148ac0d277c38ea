#pragma once
// A start-up dialogue whose text comes from the ads configuration. It halts play while it
// shows and lets go when it closes.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/menus/DialogueHalt.h"

class PrivacyPolicyHandler : public eng::Behaviour {
    ENG_CLASS(PrivacyPolicyHandler, eng::Behaviour)
public:
    eng::Ref<eng::Text> Text;
    void Done();
    void PrivacyButtonPress();

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void Close();
    DialogueHalt halt_{"PrivacyDialogue"};
};
