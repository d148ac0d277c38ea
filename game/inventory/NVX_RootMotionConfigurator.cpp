/*
 * Applies a pair of root motion amounts on state entry and their negatives on exit, with a flag
 * linking the two.
 */
#include "game/inventory/NVX_RootMotionConfigurator.h"

#include "engine/scene/GameObject.h"

using namespace eng;

void NVX_RootMotionConfigurator::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    NVX_AIStateMachine* m = Machine(animator);
    if (!m) return;
    m->AddRootMotionRequest(_rootPosition, _rootRotation);
    _rootMotionProcessed = true;
}

void NVX_RootMotionConfigurator::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    NVX_AIStateMachine* m = Machine(animator);
    // An entry that found no machine added nothing, so nothing is taken back.
    if (!m || !_rootMotionProcessed) return;
    // With fields 1 and 0, entry adds (1, 0) and this adds (-1, 0); changing them in between
    // leaves a remainder.
    m->AddRootMotionRequest(-_rootPosition, -_rootRotation);
    _rootMotionProcessed = false;
}

ENG_REGISTER(NVX_RootMotionConfigurator)
void NVX_RootMotionConfigurator::Bind(ClassBuilder<NVX_RootMotionConfigurator>& c) {
    c.field("_rootPosition", &NVX_RootMotionConfigurator::_rootPosition)
        .field("_rootRotation", &NVX_RootMotionConfigurator::_rootRotation)
        .field("_rootMotionProcessed", &NVX_RootMotionConfigurator::_rootMotionProcessed);
}
