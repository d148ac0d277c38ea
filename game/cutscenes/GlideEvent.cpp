/*
 * Forwards both ends of a flythrough point to a configurable event, which therefore can fire twice
 * per point; listeners should tolerate that. Perform, also bound as an op, skips the
 * GlidePoiSupplied check.
 */
#include "game/cutscenes/GlideEvent.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideEvent::OnStart(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }
void GlideEvent::OnEnd(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }
void GlideEvent::Perform() { Event.Invoke(); }

ENG_REGISTER(GlideEvent)
void GlideEvent::Bind(ClassBuilder<GlideEvent>& c) {
    c
        .field("Event", &GlideEvent::Event)
        .op("Perform", &GlideEvent::Perform);
}
