/*
 * Start takes the Animator from its own object and schedules StartAnim, which does nothing if
 * there is none.
 */
#include "game/daycycle/ExitStartDelay.h"

#include "engine/scene/GameObject.h"

using namespace eng;

void ExitStartDelay::Start() {
    Anim = GetComponent<Animator>();
    Invoke("StartAnim", Delay);
}

void ExitStartDelay::StartAnim() {
    if (Animator* a = Anim.get()) a->SetBool("Start", true);
}

ENG_REGISTER(ExitStartDelay)
void ExitStartDelay::Bind(ClassBuilder<ExitStartDelay>& c) {
    c.field("Anim", &ExitStartDelay::Anim).field("Delay", &ExitStartDelay::Delay).op("StartAnim", &ExitStartDelay::StartAnim);
}
