#include "game/inventory/NVX_InventoryManager.h"

#include "engine/scene/Engine.h"

using namespace eng;

void NVX_InventoryManager::RefreshLoot() {
    for (NVX_InventorySlot* slot : {itemSlot1.get(), itemSlot2.get(), itemSlot3.get()}) {
        if (!slot || slot->Empty) continue;
        if (slot->itemType == ItemType::Firegun || slot->itemType == ItemType::Shotgun)
            slot->WeaponTarget = Find(slot->itemName);
    }
}

ENG_REGISTER(NVX_InventoryManager)
void NVX_InventoryManager::Bind(ClassBuilder<NVX_InventoryManager>& c) {
    c.field("itemSlot1", &NVX_InventoryManager::itemSlot1)
        .field("itemSlot2", &NVX_InventoryManager::itemSlot2)
        .field("itemSlot3", &NVX_InventoryManager::itemSlot3)
        .op("RefreshLoot", &NVX_InventoryManager::RefreshLoot);
}
