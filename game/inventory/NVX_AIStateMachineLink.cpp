/*
 * Finds the state machine on an animator's object and keeps it for later calls.
 */
#include "game/inventory/NVX_AIStateMachineLink.h"

#include "engine/scene/GameObject.h"

using namespace eng;

NVX_AIStateMachine* NVX_AIStateMachineLink::Machine(Animator& animator) {
    // A machine that has not started is not kept: the call returns null and the next one looks
    // again.
    if (!_stateMachine)
        if (auto* m = animator.gameObject().GetComponent<NVX_AIStateMachine>(); m && m->started()) _stateMachine = m;
    return _stateMachine.get();
}

ENG_REGISTER(NVX_AIStateMachineLink)
void NVX_AIStateMachineLink::Bind(ClassBuilder<NVX_AIStateMachineLink>& c) {
    c.field("_stateMachine", &NVX_AIStateMachineLink::_stateMachine)
        .op("stateMachine", static_cast<void (NVX_AIStateMachineLink::*)(NVX_AIStateMachine*)>(&NVX_AIStateMachineLink::stateMachine));
}
