#pragma once
// A trigger named "DoorAI" placed at a door: the clown walking into it asks it to open the door.
#include "engine/scene/Behaviour.h"
#include "game/inventory/NVX_NormalDoor.h"

class DoorAI : public eng::Behaviour {
    ENG_CLASS(DoorAI, eng::Behaviour)
public:
    eng::Ref<NVX_NormalDoor> Door;

    // False for a door that is open already, locked or jammed: the clown does not wait for it.
    bool OpenDoor();
};
