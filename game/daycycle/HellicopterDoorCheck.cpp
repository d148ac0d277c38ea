/*
 * Polls the door's mode each frame instead of being told of a change; the hint is decided once, in
 * Start, and the hand-over once, in Update.
 */
#include "game/daycycle/HellicopterDoorCheck.h"

#include "engine/scene/Engine.h"
#include "game/inventory/NVX_NormalDoor.h"

using namespace eng;

void HellicopterDoorCheck::Start() {
    NVX_NormalDoor* door = Door.get();
    if (door && door->TypeOfSafe == SafeMode::Locked)
        if (GameObject* hint = DoorLocked.get()) hint->SetActive(true);
}

void HellicopterDoorCheck::Update() {
    NVX_NormalDoor* door = Door.get();
    if (!door || door->TypeOfSafe != SafeMode::Open) return;
    if (GameObject* next = Obj.get()) next->SetActive(true);
    // Removes the whole object, not just this component, so Obj is switched on a single time.
    Destroy(&gameObject());
}

ENG_REGISTER(HellicopterDoorCheck)
void HellicopterDoorCheck::Bind(ClassBuilder<HellicopterDoorCheck>& c) {
    c.field("Door", &HellicopterDoorCheck::Door)
        .field("Obj", &HellicopterDoorCheck::Obj)
        .field("DoorLocked", &HellicopterDoorCheck::DoorLocked);
}
