#include "game/weapons/WeaponTargetAssign.h"

#include "engine/scene/Engine.h"
#include "game/inventory/NVX_InventoryItem.h"

using namespace eng;

void WeaponTargetAssign::Start() {
    if (!Item) Item = GetComponent<NVX_InventoryItem>();
    GetPlayer();
}

void WeaponTargetAssign::GetPlayer() {
    NVX_InventoryItem* item = Item.get();
    if (item && !item->WeaponTarget && !Name.empty()) item->WeaponTarget = Find(Name);
}

ENG_REGISTER(WeaponTargetAssign)
void WeaponTargetAssign::Bind(ClassBuilder<WeaponTargetAssign>& c) {
    c.field("Name", &WeaponTargetAssign::Name).field("Item", &WeaponTargetAssign::Item).op("GetPlayer", &WeaponTargetAssign::GetPlayer);
}
