/*
 * Reaching the point sends PerformAction to the door's object once the point, the door and, if
 * asked, its open state have been checked; leaving the point only logs a missing one.
 */
#include "game/cutscenes/GlideOpenDoorTriger.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideOpenDoorTriger::OnStart(FlythroughPoint* poi) {
    if (!GlidePoiSupplied(poi, *this)) return;
    NVX_NormalDoor* door = Door.get();
    if (!door) {
        Log::Warning("GlideOpenDoorTriger {}: no Door to open", gameObject().name());
        return;
    }
    // With CheckAlreadyOpen false, the message goes to an open door as well.
    if (CheckAlreadyOpen && door->IsOpen()) return;
    door->gameObject().SendMessage("PerformAction", {}, SendOptions::RequireReceiver);
}
void GlideOpenDoorTriger::OnEnd(FlythroughPoint* poi) { (void)GlidePoiSupplied(poi, *this); }

ENG_REGISTER(GlideOpenDoorTriger)
void GlideOpenDoorTriger::Bind(ClassBuilder<GlideOpenDoorTriger>& c) {
    c
        .field("Door", &GlideOpenDoorTriger::Door)
        .field("CheckAlreadyOpen", &GlideOpenDoorTriger::CheckAlreadyOpen);
}
