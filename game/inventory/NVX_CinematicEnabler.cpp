/*
 * Passes one configured flag to the bound AI machine on entering an animation state and another on
 * leaving it; while Machine returns null the write is skipped and not made up later.
 */
#include "game/inventory/NVX_CinematicEnabler.h"

#include "engine/scene/GameObject.h"

using namespace eng;

void NVX_CinematicEnabler::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    if (NVX_AIStateMachine* m = Machine(animator)) m->cinematicEnabled(OnEnter);
}

void NVX_CinematicEnabler::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    if (NVX_AIStateMachine* m = Machine(animator)) m->cinematicEnabled(OnExit);
}

ENG_REGISTER(NVX_CinematicEnabler)
void NVX_CinematicEnabler::Bind(ClassBuilder<NVX_CinematicEnabler>& c) {
    c.field("OnEnter", &NVX_CinematicEnabler::OnEnter).field("OnExit", &NVX_CinematicEnabler::OnExit);
}
