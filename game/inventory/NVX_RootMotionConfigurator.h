#pragma once
// Requests root motion of the AI state machine for the time its animation state runs; the exit
// gives back exactly what the entry asked for, so the machine's counters balance.
#include "game/inventory/NVX_AIStateMachineLink.h"

class NVX_RootMotionConfigurator : public NVX_AIStateMachineLink {
    ENG_CLASS(NVX_RootMotionConfigurator, NVX_AIStateMachineLink)
public:
    int _rootPosition = 0;
    int _rootRotation = 0;
    bool _rootMotionProcessed = false;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
