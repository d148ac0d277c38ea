/*
 * Switches on a list of objects from either end of a flythrough point, directly or through a timed
 * Invoke.
 */
#include "game/cutscenes/GlideEnable.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideEnable::Act(FlythroughPoint* poi) {
    if (!GlidePoiSupplied(poi, *this)) return;
    // A zero delay acts within this very call. Otherwise Perform is named by string, so a rename
    // must change this and Bind together.
    if (Delay == 0) Perform();
    else Invoke("Perform", Delay);
}
void GlideEnable::OnStart(FlythroughPoint* poi) { Act(poi); }
void GlideEnable::OnEnd(FlythroughPoint* poi) { Act(poi); }

void GlideEnable::Perform() {
    for (auto& g : ToEnable)
        if (GameObject* o = g.get()) o->SetActive(true);
}

ENG_REGISTER(GlideEnable)
void GlideEnable::Bind(ClassBuilder<GlideEnable>& c) {
    c
        .field("ToEnable", &GlideEnable::ToEnable)
        .field("Delay", &GlideEnable::Delay)
        .op("Perform", &GlideEnable::Perform);
}
