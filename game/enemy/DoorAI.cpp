/*
 * Sends PerformAction only to a closed door whose mode is Open, and tells the caller whether it
 * did so.
 */
#include "game/enemy/DoorAI.h"

#include "engine/scene/GameObject.h"

using namespace eng;

bool DoorAI::OpenDoor() {
    NVX_NormalDoor* door = Door.get();
    if (!door || door->IsOpen() || door->TypeOfSafe != SafeMode::Open) return false;
    door->gameObject().SendMessage("PerformAction");
    return true;
}

ENG_REGISTER(DoorAI)
void DoorAI::Bind(ClassBuilder<DoorAI>& c) { c.field("Door", &DoorAI::Door).op("OpenDoor", &DoorAI::OpenDoor); }
