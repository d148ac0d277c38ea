/*
 * Reaching the point sends PerformAction to the drawer's object, or logs that no drawer is set;
 * leaving it only checks the point.
 */
#include "game/cutscenes/GlideOpenDrawerTriger.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideOpenDrawerTriger::OnStart(FlythroughPoint* poi) {
    if (!GlidePoiSupplied(poi, *this)) return;
    // No open state is looked at here, unlike in the door trigger.
    if (NVX_Drawer* d = Drawer.get()) d->gameObject().SendMessage("PerformAction", {}, SendOptions::RequireReceiver);
    else Log::Warning("GlideOpenDrawerTriger {}: no Drawer to open", gameObject().name());
}
void GlideOpenDrawerTriger::OnEnd(FlythroughPoint* poi) { (void)GlidePoiSupplied(poi, *this); }

ENG_REGISTER(GlideOpenDrawerTriger)
void GlideOpenDrawerTriger::Bind(ClassBuilder<GlideOpenDrawerTriger>& c) {
    c
        .field("Drawer", &GlideOpenDrawerTriger::Drawer);
}
