/*
 * Stores the data of one item, draws its icon and number, and passes ammunition on to the weapon
 * it points at. UpdateSlot is the single way in for new contents, and ResetSlot is the same call
 * with nothing in it, so Empty follows from the item type in both cases. Update then reads the
 * weapon's rounds each frame and writes the number that suits the kind. Selection goes the other
 * way: the slot writes itself into the manager's fields, which the panel and the use and equip
 * commands read. The slot does not keep the manager's count of free slots; whoever fills or clears
 * it must do that.
 */
#include "game/inventory/NVX_InventorySlot.h"

#include "engine/scene/Engine.h"
#include "game/weapons/NVX_FireWeapon.h"
#include "game/weapons/NVX_PumpShotgun.h"
#include "game/inventory/NVX_InventoryManager.h"

using namespace eng;


void NVX_InventorySlot::Start() {
    // References assigned beforehand win; the search upward and the search among the children
    // below only fill gaps.
    if (!inventoryManager) inventoryManager = gameObject().GetComponentInParent<NVX_InventoryManager>();
    if (!quantityText)
        for (GameObject* ch : gameObject().transform().children())
            if (Text* t = ch->GetComponentInChildren<Text>(true)) {
                // The first child with a text supplies the label, so the order of the children
                // matters when several have one.
                quantityText = t;
                break;
            }
    if (Empty) ShowIcon(defaultIcon);
}

// The sprite is remembered even when the object has no Image, because equipping reads it through
// icon() to carry it to the other slot.
void NVX_InventorySlot::ShowIcon(const SpriteRef& s) {
    icon_ = s;
    if (Image* img = GetComponent<Image>()) img->sprite = s;
}

// Replaces the whole item record but leaves itemQuantity, lockedSlot and WeaponAmmoQuantity as
// they are; the caller sets the quantity.
void NVX_InventorySlot::UpdateSlot(const std::string& name, const std::string& info, const SpriteRef& icon,
                                   ItemType type, int ammos, GameObject* door, GameObject* weapon, float health,
                                   GameObject* enable, GameObject* disable) {
    ShowIcon(icon);
    itemName = name;
    itemInfo = info;
    TargetObject = door;
    itemType = type;
    AmmosQuantity = ammos;
    HealthValue = health;
    WeaponTarget = weapon;
    // Kept as text because the weapon object is destroyed with its player, and RefreshLoot needs
    // the name to find the successor.
    weaponTargetName = weapon ? weapon->name() : std::string();
    GameObjectToEnable = enable;
    GameObjectToDisable = disable;
    // Derived from the type and not passed in, so type NONE always means an empty slot. The
    // default icon then replaces the one shown above.
    Empty = type == ItemType::NONE;
    if (Empty) ShowIcon(defaultIcon);
}

// Clears the slot only. For loot, go through the manager's EmptyLootSlot, which also counts the
// slot as free again.
void NVX_InventorySlot::ResetSlot() {
    UpdateSlot("", "", {}, ItemType::NONE, 0, nullptr, nullptr, 0, nullptr, nullptr);
}

// Meant for the equip slot that holds the weapon, not for the ammunition's own slot. The unit
// depends on the kind: 12 means 12 bullets for a shotgun but 12 magazines for a firegun. Other
// kinds ignore the call.
void NVX_InventorySlot::AddAmmo(int ammosQuantity) {
    GameObject* weapon = WeaponTarget.get();
    if (!weapon) return;
    if (itemType == ItemType::Shotgun) {
        if (auto* gun = weapon->GetComponent<NVX_PumpShotgun>()) gun->AddBullets(ammosQuantity);
    } else if (itemType == ItemType::Firegun) {
        if (auto* gun = weapon->GetComponent<NVX_FireWeapon>()) gun->AddMagazines(ammosQuantity);
    }
}

// Sets the same three manager fields as SlotSelection, from the slot's side.
void NVX_InventorySlot::CheckSlot() {
    if (NVX_InventoryManager* m = inventoryManager.get()) {
        m->emptySlot = Empty;
        m->selectedSlot = this;
        m->selectedSlotType = itemType;
    }
}

// selectedSlotType is left alone, so the manager remembers the last kind after the selection is
// gone.
void NVX_InventorySlot::Deselected() {
    if (NVX_InventoryManager* m = inventoryManager.get()) {
        m->emptySlot = Empty;
        m->selectedSlot = nullptr;
    }
}

// The weapon is read before the label is checked, so WeaponAmmoQuantity stays current even for a
// slot without a text. Without a weapon it keeps the last number read.
void NVX_InventorySlot::Update() {
    GameObject* weapon = WeaponTarget.get();
    if (weapon && itemType == ItemType::Shotgun) {
        if (auto* gun = weapon->GetComponent<NVX_PumpShotgun>()) WeaponAmmoQuantity = gun->currentAmmo;
    } else if (weapon && itemType == ItemType::Firegun) {
        if (auto* gun = weapon->GetComponent<NVX_FireWeapon>()) WeaponAmmoQuantity = gun->bulletsLeft;
    }

    Text* label = quantityText.get();
    if (!label) return;
    if (Empty) {
        label->text.clear();
        return;
    }
    // Each kind shows a different number: rounds in the weapon, rounds in the box, or pieces in
    // the stack. Two boxes of 12 therefore read 24, while two batteries read 2.
    switch (itemType) {
        case ItemType::Firegun:
        case ItemType::Shotgun: label->text = std::to_string(WeaponAmmoQuantity); break;
        case ItemType::FiregunAmmo:
        case ItemType::ShotgunAmmo: label->text = std::to_string(AmmosQuantity); break;
        case ItemType::FlashlightBatteries:
        case ItemType::Consumable: label->text = std::to_string(itemQuantity); break;
        case ItemType::OnlyExamination: break;
        // Kinds without a number, such as melee weapons and keys, must clear the label, or the
        // number of the slot's previous item would stay.
        default: label->text.clear(); break;
    }
}

// icon_ is not among the bound fields; it changes only through ShowIcon, which keeps it equal to
// the sprite on the Image.
ENG_REGISTER(NVX_InventorySlot)
void NVX_InventorySlot::Bind(ClassBuilder<NVX_InventorySlot>& c) {
    BindItemType(c);
    c.field("itemName", &NVX_InventorySlot::itemName)
        .field("itemInfo", &NVX_InventorySlot::itemInfo)
        .field("itemType", &NVX_InventorySlot::itemType)
        .field("defaultIcon", &NVX_InventorySlot::defaultIcon)
        .field("WeaponAmmoQuantity", &NVX_InventorySlot::WeaponAmmoQuantity)
        .field("WeaponTarget", &NVX_InventorySlot::WeaponTarget)
        .field("weaponTargetName", &NVX_InventorySlot::weaponTargetName)
        .field("AmmosQuantity", &NVX_InventorySlot::AmmosQuantity)
        .field("HealthValue", &NVX_InventorySlot::HealthValue)
        .field("TargetObject", &NVX_InventorySlot::TargetObject)
        .field("GameObjectToEnable", &NVX_InventorySlot::GameObjectToEnable)
        .field("GameObjectToDisable", &NVX_InventorySlot::GameObjectToDisable)
        .field("lockedSlot", &NVX_InventorySlot::lockedSlot)
        .field("Empty", &NVX_InventorySlot::Empty)
        .field("itemQuantity", &NVX_InventorySlot::itemQuantity)
        .field("inventoryManager", &NVX_InventorySlot::inventoryManager)
        .field("quantityText", &NVX_InventorySlot::quantityText)
        .op("ResetSlot", &NVX_InventorySlot::ResetSlot)
        .op("AddAmmo", &NVX_InventorySlot::AddAmmo)
        .op("CheckSlot", &NVX_InventorySlot::CheckSlot)
        .op("Deselected", &NVX_InventorySlot::Deselected);
}
