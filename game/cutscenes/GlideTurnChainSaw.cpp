/*
 * Both point callbacks run Perform, which activates the saw's object and then switches on its
 * ChainSaw component.
 */
#include "game/cutscenes/GlideTurnChainSaw.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"
#include "game/enemy/ChainSaw.h"

using namespace eng;

void GlideTurnChainSaw::OnStart(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }
void GlideTurnChainSaw::OnEnd(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }
void GlideTurnChainSaw::Perform() {
    GameObject* saw = ChainSaw.get();
    if (!saw) {
        Log::Warning("GlideTurnChainSaw {}: no ChainSaw", gameObject().name());
        return;
    }
    // An active object counts as already running, so the call made on leaving the point does not
    // start the saw twice.
    if (saw->activeSelf()) return;
    saw->SetActive(true);
    // The leading :: is needed because the field ChainSaw hides the class of that name here.
    if (auto* s = saw->GetComponent<::ChainSaw>()) s->On();
}

ENG_REGISTER(GlideTurnChainSaw)
void GlideTurnChainSaw::Bind(ClassBuilder<GlideTurnChainSaw>& c) {
    c
        .field("ChainSaw", &GlideTurnChainSaw::ChainSaw)
        .op("Perform", &GlideTurnChainSaw::Perform);
}
