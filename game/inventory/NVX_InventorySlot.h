#pragma once
// One cell of the inventory panel: an equip slot or a loot slot, holding one item's data.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/ItemType.h"

class NVX_InventorySlot : public eng::Behaviour {
    ENG_CLASS(NVX_InventorySlot, eng::Behaviour)
public:
    std::string itemName;                     // for a weapon: the name of the player's weapon object
    ItemType itemType = ItemType::NONE;
    eng::Ref<eng::GameObject> WeaponTarget;   // the weapon object, or the weapon an ammo box feeds
    bool Empty = true;
};
