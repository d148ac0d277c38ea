#include "game/weapons/WeaponTargetAssign.h"

#include "engine/scene/Engine.h"
#include "game/inventory/NVX_InventoryItem.h"

using namespace eng;

// An item shown again after a day it slept through (inactive objects hear no "GetPlayer") looks
// for the weapon of the day it wakes in.
void WeaponTargetAssign::OnEnable() { GetPlayer(); }
void WeaponTargetAssign::Start() { GetPlayer(); }

void WeaponTargetAssign::GetPlayer() {
    if (!Item) Item = GetComponent<NVX_InventoryItem>();
    NVX_InventoryItem* item = Item.get();
    if (item && !item->WeaponTarget && !Name.empty()) item->WeaponTarget = Find(Name);
}

ENG_REGISTER(WeaponTargetAssign)
void WeaponTargetAssign::Bind(ClassBuilder<WeaponTargetAssign>& c) {
    c.field("Name", &WeaponTargetAssign::Name).field("Item", &WeaponTargetAssign::Item).op("GetPlayer", &WeaponTargetAssign::GetPlayer);
}
