#pragma once
// One cell of the inventory panel: an equip slot or a loot slot, holding one item's data. It
// shows the item's icon and number, feeds picked ammunition to its weapon, and tells the
// inventory manager when the player selects it.
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/ItemType.h"

class NVX_InventoryManager;

class NVX_InventorySlot : public eng::Behaviour {
    ENG_CLASS(NVX_InventorySlot, eng::Behaviour)
public:
    std::string itemName;                     // for a weapon: the name of the player's weapon object
    std::string itemInfo;
    ItemType itemType = ItemType::NONE;
    eng::SpriteRef defaultIcon;               // shown while empty
    int WeaponAmmoQuantity = 0;               // rounds in the weapon, for firearm and shotgun slots
    eng::Ref<eng::GameObject> WeaponTarget;   // the weapon object, or the weapon an ammo box feeds
    std::string weaponTargetName;             // its name: the next day's player has one of the same name
    int AmmosQuantity = 0;
    float HealthValue = 0;
    eng::Ref<eng::GameObject> TargetObject;   // the door a key unlocks
    eng::Ref<eng::GameObject> GameObjectToEnable, GameObjectToDisable;
    bool lockedSlot = false;                  // waits for a backpack
    bool Empty = true;
    int itemQuantity = 0;
    eng::Ref<NVX_InventoryManager> inventoryManager;
    eng::Ref<eng::Text> quantityText;

    // Note the order: door before weapon, health after them.
    void UpdateSlot(const std::string& name, const std::string& info, const eng::SpriteRef& icon, ItemType type,
                    int ammos, eng::GameObject* door, eng::GameObject* weapon, float health, eng::GameObject* enable,
                    eng::GameObject* disable);
    void ResetSlot();
    void AddAmmo(int ammosQuantity);
    void CheckSlot();
    void Deselected();

    // The icon the slot shows now.
    const eng::SpriteRef& icon() const { return icon_; }

    void Start() override;
    void Update() override;

private:
    void ShowIcon(const eng::SpriteRef& s);
    eng::SpriteRef icon_;
};
