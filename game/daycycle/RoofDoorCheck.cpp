/*
 * Start decides the hint once; Update polls the door's mode and, on the first frame it reads Open,
 * does the whole hand-over and destroys the object, so it cannot repeat.
 */
#include "game/daycycle/RoofDoorCheck.h"

#include "engine/scene/Engine.h"
#include "game/inventory/NVX_NormalDoor.h"

using namespace eng;

void RoofDoorCheck::Start() {
    NVX_NormalDoor* door = Door.get();
    if (door && door->TypeOfSafe == SafeMode::Locked)
        if (GameObject* hint = DoorLocked.get()) hint->SetActive(true);
}

void RoofDoorCheck::Update() {
    NVX_NormalDoor* door = Door.get();
    if (!door || door->TypeOfSafe != SafeMode::Open) return;
    // TypeOfSafe is the lock and IsOpen the door itself: an unlocked door may still be shut, and
    // one already open is left alone.
    if (!door->IsOpen()) door->PerformAction();
    if (Flythrough* f = Next.get()) f->StartWithoutInit();
    Destroy(&gameObject());
}

ENG_REGISTER(RoofDoorCheck)
void RoofDoorCheck::Bind(ClassBuilder<RoofDoorCheck>& c) {
    c.field("Door", &RoofDoorCheck::Door).field("Next", &RoofDoorCheck::Next).field("DoorLocked", &RoofDoorCheck::DoorLocked);
}
