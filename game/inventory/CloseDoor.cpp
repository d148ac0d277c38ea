/*
 * At the start, uses the door's own action to shut it, but only if the door reports itself open; a
 * shut one is left alone.
 */
#include "game/inventory/CloseDoor.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void CloseDoor::Start() {
    NVX_NormalDoor* door = Door.get();
    if (!door) {
        Log::Warning("CloseDoor {}: no Door to close", gameObject().name());
        return;
    }
    if (door->IsOpen()) door->PerformAction();
}

ENG_REGISTER(CloseDoor)
void CloseDoor::Bind(ClassBuilder<CloseDoor>& c) { c.field("Door", &CloseDoor::Door); }
