/*
 * Replaces the item's drawTime with the length of the draw clip, read once in Start through the
 * HeldWeapon interface on the same object, and registers the item's fields and its type names with
 * the engine.
 */
#include "game/inventory/NVX_UsableItemId.h"

#include "engine/scene/GameObject.h"
#include "game/kit/HeldWeapon.h"

using namespace eng;

void NVX_UsableItemId::Start() {
    // The draw takes as long as the weapon's draw clip, where it has one.
    if (itemType == usableItemType::None) return;
    // A clip length of 0 means the weapon has no draw clip, so drawTime then keeps the value it
    // already had, as it does for an object without a HeldWeapon.
    if (const HeldWeapon* weapon = gameObject().GetComponent<HeldWeapon>())
        if (const float length = weapon->DrawClipLength(); length > 0) drawTime = length;
}

ENG_REGISTER(NVX_UsableItemId)
void NVX_UsableItemId::Bind(ClassBuilder<NVX_UsableItemId>& c) {
    c.enumeration<usableItemType>("usableItemType", {{"None", usableItemType::None},
                                                     {"Firegun", usableItemType::Firegun},
                                                     {"Shotgun", usableItemType::Shotgun},
                                                     {"Melee", usableItemType::Melee},
                                                     {"Flashlight", usableItemType::Flashlight}});
    c.field("itemActive", &NVX_UsableItemId::itemActive)
        .field("reloading", &NVX_UsableItemId::reloading)
        .field("drawTime", &NVX_UsableItemId::drawTime)
        .field("itemType", &NVX_UsableItemId::itemType);
}
