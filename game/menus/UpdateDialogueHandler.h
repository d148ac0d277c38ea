#pragma once
// A start-up dialogue whose text comes from the ads configuration. It halts play while it
// shows and lets go when it closes.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/menus/DialogueHalt.h"

class UpdateDialogueHandler : public eng::Behaviour {
    ENG_CLASS(UpdateDialogueHandler, eng::Behaviour)
public:
    eng::Ref<eng::Text> UpdateText;
    void Done();
    void NotNowButtonPressed();
    void UpdateButtonPress();

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void Close();
    DialogueHalt halt_{"UpdateDialogue"};
};
