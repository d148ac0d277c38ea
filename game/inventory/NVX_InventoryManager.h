#pragma once
// The player's inventory: loot slots and the three equip slots that the weapon keys 1-2-3 draw
// from. It stores picked items, uses and equips them, unlocks loot slots from backpacks and
// drives the inventory panel. One per gameplay scene; it owns the process-wide inventoryOpen flag.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryKeyRing.h"
#include "game/inventory/NVX_InventorySlot.h"

class NVX_InventoryManager : public eng::Behaviour {
    ENG_CLASS(NVX_InventoryManager, eng::Behaviour)
public:
    static inline bool inventoryOpen = false;

    eng::Ref<NVX_InventorySlot> itemSlot1, itemSlot2, itemSlot3;   // the equip slots
    eng::RefList<NVX_InventorySlot> lootSlots;                      // in display order
    eng::RefList<eng::GameObject> lockedSlots;                      // slot objects a backpack unlocks
    int totalSlotsCount = 0;
    int freeSlotsCount = 0;
    int lockedSlotsCount = 0;
    eng::Ref<NVX_InventorySlot> selectedSlot;
    ItemType selectedSlotType = ItemType::NONE;
    std::string slotType;                                           // display name of selectedSlotType
    bool emptySlot = false;
    eng::Ref<eng::GameObject> Inventory;                            // the panel
    eng::RefList<eng::GameObject> ToDisableGUI;                     // HUD hidden while the panel is open
    eng::Ref<eng::GameObject> itemSlot1UI;
    eng::Ref<eng::Text> itemName, itemInfo, itemType, errorLine;
    eng::Ref<eng::Image> activeItem1, activeItem2, activeItem3;
    eng::AudioClipRef openCloseSound, itemDestorySound, mouseHover, mouseClick;
    float mouseVolume = 1;
    eng::Ref<eng::AudioSource> sourceAudio;
    eng::Ref<eng::GameObject> Player;
    eng::Ref<InventoryKeyRing> keyRing;                             // shows the keys used; optional

    // Stores an item in the first loot slot that can take it and completes the pick-up, or
    // reports a full inventory.
    void AddItem(const std::string& name, const std::string& info, const eng::SpriteRef& icon, ItemType type, int ammo,
                 float health, eng::GameObject* door, eng::GameObject* weapon, eng::GameObject* enable,
                 eng::GameObject* disable);
    // After a respawn: points every equipped firearm and shotgun at the new player's weapon
    // object of the same name.
    void RefreshLoot();
    void UseAllItemsIfNotAlready();
    void EquipAllItemsIfNotAlready();
    void UseItem();     // on selectedSlot
    void EquipItem();   // on selectedSlot
    void UnlockSlots(int unlockCount);
    void OpenInventory();
    void CloseInventory();
    // Shows a text on the error line for 2 s. Inside the use and equip that follow every
    // pick-up only what was done is shown: the player chose nothing there, so a refusal ("SELECT
    // A VALID SLOT" for each empty slot the passes visit) would answer a question nobody asked.
    void ErrorText(const std::string& error);
    void GetPlayer();
    // Shows a picked world object again after `seconds`; the inventory outlives the player.
    void ReEnableLater(eng::GameObject* g, float seconds);

    // Panel plumbing.
    void SlotSelection(NVX_InventorySlot* slot);
    void DeselectItem();
    void PlayHover();
    void PlayClick();

    // The panel's name of an item type ("FIREGUN AMMO"); null for OnlyExamination.
    static const char* TypeDisplayName(ItemType t);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsEquipSlot(const NVX_InventorySlot* s) const;
    void EmptyLootSlot(NVX_InventorySlot* s);
    void PlayDestroy();
    void PlayOnce(const eng::AudioClipRef& clip, float volume);
    void SwitchPlayerKit(bool on);
    void RefreshPanel();
    eng::Sequence HideErrorLater();
    eng::Sequence ShowAgain(eng::Ref<eng::GameObject> g, float seconds);
    void Refuse(const std::string& error);   // ErrorText, unless inside the passes after a pick-up
    bool automatic_ = false;   // inside the use or the equip after a pick-up
};
