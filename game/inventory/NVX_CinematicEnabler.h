#pragma once
// Writes the AI state machine's cinematic flag as its animation state is entered and left.
#include "game/inventory/NVX_AIStateMachineLink.h"

class NVX_CinematicEnabler : public NVX_AIStateMachineLink {
    ENG_CLASS(NVX_CinematicEnabler, NVX_AIStateMachineLink)
public:
    bool OnEnter = false;
    bool OnExit = false;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
