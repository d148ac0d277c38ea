#pragma once
// An animation-state behaviour that acts on the kit's AI state machine of its animator's object.
// The machine is bound once it has started (the first state change after its start binds it);
// until then the links do nothing.
#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "game/inventory/NVX_AIStateMachine.h"

class NVX_AIStateMachineLink : public eng::StateBehaviour {
    ENG_CLASS(NVX_AIStateMachineLink, eng::StateBehaviour)
public:
    eng::Ref<NVX_AIStateMachine> _stateMachine;
    void stateMachine(NVX_AIStateMachine* m) { _stateMachine = m; }
    NVX_AIStateMachine* stateMachine() const { return _stateMachine.get(); }

protected:
    // The bound machine, binding the started machine beside the animator on first use.
    NVX_AIStateMachine* Machine(eng::Animator& animator);
};
