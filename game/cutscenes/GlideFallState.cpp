/*
 * Holds an animator's Fall flag up for Duration after a flythrough point's start or end. Act
 * raises it and schedules TurnOff, which lowers it.
 */
#include "game/cutscenes/GlideFallState.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideFallState::Act(FlythroughPoint* poi) {
    if (!GlidePoiSupplied(poi, *this)) return;
    if (Animator* a = Anim.get()) a->SetBool("Fall", true);
    else Log::Warning("GlideFallState {}: no Anim", gameObject().name());
    Invoke("TurnOff", Duration);
}
void GlideFallState::OnStart(FlythroughPoint* poi) { Act(poi); }
void GlideFallState::OnEnd(FlythroughPoint* poi) { Act(poi); }
// Looks the animator up again, because it may be gone by the time the delay ends, or may never
// have been set.
void GlideFallState::TurnOff() {
    if (Animator* a = Anim.get()) a->SetBool("Fall", false);
}

ENG_REGISTER(GlideFallState)
void GlideFallState::Bind(ClassBuilder<GlideFallState>& c) {
    c
        .field("Anim", &GlideFallState::Anim)
        .field("Duration", &GlideFallState::Duration)
        .op("TurnOff", &GlideFallState::TurnOff);
}
