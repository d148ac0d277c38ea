#pragma once
// The player's inventory: loot slots and the three equip slots that the weapon keys 1-2-3 draw
// from. One per gameplay scene. It owns the process-wide inventoryOpen flag.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/NVX_InventorySlot.h"

class NVX_InventoryManager : public eng::Behaviour {
    ENG_CLASS(NVX_InventoryManager, eng::Behaviour)
public:
    static inline bool inventoryOpen = false;

    eng::Ref<NVX_InventorySlot> itemSlot1, itemSlot2, itemSlot3;

    // After a respawn: points every equipped firearm and shotgun at the new player's weapon
    // object of the same name.
    void RefreshLoot();
};
