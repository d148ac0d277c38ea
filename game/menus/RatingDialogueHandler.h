#pragma once
// The rating prompt's dialogue: rate, not now, remind me later. It halts play while it shows.
#include "engine/scene/Behaviour.h"
#include "game/menus/DialogueHalt.h"
#include "game/menus/RatingSystem.h"

class RatingDialogueHandler : public eng::Behaviour {
    ENG_CLASS(RatingDialogueHandler, eng::Behaviour)
public:
    RatingDialogueType Type = RatingDialogueType::None;

    void RateButtonPressed();
    void NotNowButtonPressed();
    void RemindMeLatterButtonPressed();
    void DoneRating();

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    DialogueHalt halt_{"RatingDialogue"};
};
