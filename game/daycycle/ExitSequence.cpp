/*
 * Each refresh looks up the controller again, asks JinAI whether the captive comes along, and
 * switches the two escape objects to opposite states.
 */
#include "game/daycycle/ExitSequence.h"

#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"
#include "game/puzzles/JinAI.h"

using namespace eng;

void ExitSequence::Start() { RefreshLeaveSequence(); }

void ExitSequence::RefreshLeaveSequence() {
    Controller = FindObjectOfType<GamePlayController>();
    const bool withJin = JinAI::EscapeWithCaptive();
    // Both objects are written every time, so a later refresh with a different answer also
    // switches off the earlier choice.
    if (GameObject* g = LeaveWithJin.get()) g->SetActive(withJin);
    if (GameObject* g = LeaveWithoutJin.get()) g->SetActive(!withJin);
}

ENG_REGISTER(ExitSequence)
void ExitSequence::Bind(ClassBuilder<ExitSequence>& c) {
    c.field("Controller", &ExitSequence::Controller)
        .field("LeaveWithoutJin", &ExitSequence::LeaveWithoutJin)
        .field("LeaveWithJin", &ExitSequence::LeaveWithJin)
        .op("RefreshLeaveSequence", &ExitSequence::RefreshLeaveSequence);
}
