/*
 * Reaching the point writes the bool, at once or through a delayed Perform, and Perform then
 * schedules TurnOff to write the opposite value.
 */
#include "game/cutscenes/GlideLookState.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideLookState::OnStart(FlythroughPoint* poi) {
    if (!GlidePoiSupplied(poi, *this)) return;
    if (Delay <= 0) Perform();
    else Invoke("Perform", Delay);
}
// Leaving the point changes nothing; the check is made only so that a missing point is logged.
void GlideLookState::OnEnd(FlythroughPoint* poi) { (void)GlidePoiSupplied(poi, *this); }

void GlideLookState::Perform() {
    Animator* a = Anim.get();
    if (!a) {
        Log::Warning("GlideLookState {}: no Anim", gameObject().name());
        return;
    }
    a->SetBool(boolStateName, value);
    // Duration counts from this write, not from the point: with Delay 2 and Duration 3 the flip
    // comes five seconds after the point.
    if (Duration >= 0) Invoke("TurnOff", Duration);
}
void GlideLookState::TurnOff() {
    if (Animator* a = Anim.get()) a->SetBool(boolStateName, !value);
}

ENG_REGISTER(GlideLookState)
void GlideLookState::Bind(ClassBuilder<GlideLookState>& c) {
    c
        .field("Anim", &GlideLookState::Anim)
        .field("Duration", &GlideLookState::Duration)
        .field("boolStateName", &GlideLookState::boolStateName)
        .field("value", &GlideLookState::value)
        .field("Delay", &GlideLookState::Delay)
        .op("Perform", &GlideLookState::Perform)
        .op("TurnOff", &GlideLookState::TurnOff);
}
