#include "game/inventory/NVX_InventorySlot.h"

ENG_REGISTER(NVX_InventorySlot)
void NVX_InventorySlot::Bind(eng::ClassBuilder<NVX_InventorySlot>& c) {
    BindItemType(c);
    c.field("itemName", &NVX_InventorySlot::itemName)
        .field("itemType", &NVX_InventorySlot::itemType)
        .field("WeaponTarget", &NVX_InventorySlot::WeaponTarget)
        .field("Empty", &NVX_InventorySlot::Empty);
}
