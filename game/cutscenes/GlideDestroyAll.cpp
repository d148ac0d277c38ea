/*
 * Destroys a list of objects at either end of a flythrough point, provided GlidePoiSupplied
 * accepts the call.
 */
#include "game/cutscenes/GlideDestroyAll.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideDestroyAll::OnStart(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }
void GlideDestroyAll::OnEnd(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }

// Can run twice for one point, and as an op by itself; references that yield null are skipped.
void GlideDestroyAll::Perform() {
    for (auto& g : Objects)
        if (GameObject* o = g.get()) Destroy(o);
}

ENG_REGISTER(GlideDestroyAll)
void GlideDestroyAll::Bind(ClassBuilder<GlideDestroyAll>& c) {
    c
        .field("Objects", &GlideDestroyAll::Objects)
        .op("Perform", &GlideDestroyAll::Perform);
}
