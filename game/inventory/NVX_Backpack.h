#pragma once
// A backpack in the world: picking it up unlocks this many locked loot slots.
#include "engine/scene/Behaviour.h"

class NVX_Backpack : public eng::Behaviour {
    ENG_CLASS(NVX_Backpack, eng::Behaviour)
public:
    int slotsCount = 1;
};
