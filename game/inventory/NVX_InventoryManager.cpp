/*
 * Keeps the player's items in loot slots and three equip slots and runs the panel that shows them.
 * AddItem fills the loot slots, then UseItem and EquipItem act on whatever selectedSlot points to,
 * whether a click set it or one of the two passes over the loot did. Slot contents live in the
 * slot objects, while this class keeps freeSlotsCount in step with them, so loot is to be emptied
 * through EmptyLootSlot. Start must run before items arrive, because it derives the counts from
 * the slots. Opening and closing the panel hands control between the pointer and the player's
 * movement, and Update redraws the texts and markers every frame.
 */
#include "game/inventory/NVX_InventoryManager.h"

#include "game/kit/FirstPersonController.h"
#include "game/kit/NVX_Flashlight.h"
#include "game/kit/NVX_HeadBob.h"
#include "game/kit/NVX_MouseZoom.h"
#include "game/weapons/NVX_WeaponsManager.h"
#include "game/weapons/TiltWeapon.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "game/inventory/NVX_RaycastManager.h"
#include "game/kit/NVX_DigitalCamera.h"
#include "game/kit/NVX_PauseManager.h"
#include "game/kit/NVX_Stamina.h"

using namespace eng;

namespace {
// The four kinds that may sit in an equip slot. EquipItem spells out the same four itself, so a
// new weapon kind has to be added in both places.
bool IsWeaponKind(ItemType t) {
    return t == ItemType::Firegun || t == ItemType::Shotgun || t == ItemType::Melee || t == ItemType::Flashlight;
}
// Depth-first search that tests the root before its children, so among objects of the same name
// the first in child order wins. A destroyed object ends the search of its whole branch, which
// keeps a dying player's weapons from being found again.
GameObject* FindInTree(GameObject& root, const std::string& name) {
    if (root.IsDestroyed()) return nullptr;
    if (root.name() == name) return &root;
    for (GameObject* ch : root.transform().children())
        if (GameObject* g = FindInTree(*ch, name)) return g;
    return nullptr;
}
}  // namespace

namespace {

// Kinds that share one slot when picked up repeatedly. Any other kind, such as a key or a weapon,
// takes a slot of its own for each pick-up.
bool Stackable(ItemType t) {
    return t == ItemType::FiregunAmmo || t == ItemType::ShotgunAmmo || t == ItemType::FlashlightBatteries ||
           t == ItemType::Consumable;
}

// Ammunition stacks by rounds as well as by pieces, and only with boxes for the same weapon
// object; AddItem needs this test for both rules.
bool IsAmmo(ItemType t) { return t == ItemType::FiregunAmmo || t == ItemType::ShotgunAmmo; }

// True when `g` is `self` or one of its ancestors: hiding it would stop `self` too.
bool Holds(const GameObject* g, const GameObject& self) {
    for (const GameObject* p = &self; p; p = p->transform().parentObject())
        if (p == g) return true;
    return false;
}

}  // namespace

// The enum value is the index into the table, so the names must stay in the order of ItemType. A
// value past the end gives null instead of reading outside the array, and callers must test for
// that.
const char* NVX_InventoryManager::TypeDisplayName(ItemType t) {
    static constexpr const char* kNames[] = {"NONE",         "FIREGUN",      "SHOTGUN",    "MELEE",
                                             "FIREGUN AMMO", "SHOTGUN AMMO", "FLASHLIGHT", "FLASHLIGHT BATTERY",
                                             "DIGITAL CAMERA", "CONSUMABLE", "KEY"};
    int i = int(t);
    return i >= 0 && i < int(std::size(kNames)) ? kNames[i] : nullptr;
}

// ---- binding ---------------------------------------------------------------------------------

void NVX_InventoryManager::Awake() {
    // A source assigned beforehand is kept; the component on this object is only the fallback.
    if (!sourceAudio) sourceAudio = GetComponent<AudioSource>();
}

void NVX_InventoryManager::Start() {
    // The flag is static and would otherwise keep its value from an earlier inventory, making the
    // first key press close a panel that is not open.
    inventoryOpen = false;
    totalSlotsCount = int(lootSlots.size());
    // Counted from the Empty flags rather than taken from the bound field, because AddItem refuses
    // empty slots once this number reaches 0. Null entries count toward the total but not as free.
    freeSlotsCount = 0;
    for (auto& s : lootSlots)
        if (s && s->Empty) ++freeSlotsCount;
    lockedSlotsCount = int(lockedSlots.size());
    if (!itemSlot1UI) itemSlot1UI = Find("ItemSlot1");
    // An equip slot that happens to bear the name stays: hiding it would hide the slot itself.
    if (GameObject* g = itemSlot1UI.get(); g && !g->GetComponent<NVX_InventorySlot>() && !Holds(g, gameObject()))
        g->SetActive(false);
    if (GameObject* panel = Inventory.get(); panel && !Holds(panel, gameObject())) panel->SetActive(false);
    GetPlayer();
}

// Can leave Player null when nothing carries the tag, so code that calls this still tests Player
// afterwards.
void NVX_InventoryManager::GetPlayer() { Player = FindWithTag("Player"); }

// The test of s comes first because an unassigned equip slot is null as well, and a null s would
// otherwise match it.
bool NVX_InventoryManager::IsEquipSlot(const NVX_InventorySlot* s) const {
    return s && (s == itemSlot1.get() || s == itemSlot2.get() || s == itemSlot3.get());
}

// ---- storing ---------------------------------------------------------------------------------

void NVX_InventoryManager::AddItem(const std::string& name, const std::string& info, const SpriteRef& icon, ItemType type,
                                   int ammo, float health, GameObject* door, GameObject* weapon, GameObject* enable,
                                   GameObject* disable) {
    // The raycaster is optional: without one the item is still stored, only the pick-up is not
    // completed and a full inventory is not reported.
    auto* ray = FindObjectOfType<NVX_RaycastManager>();
    for (auto& ref : lootSlots) {
        NVX_InventorySlot* slot = ref.get();
        if (!slot) continue;
        // A filled slot either takes the item onto its stack or is passed over.
        if (Stackable(type) && !slot->Empty) {
            // For ammunition an equal name is not enough. Two boxes of one name that feed
            // different weapon objects must stay apart, because UseItem gives the whole slot to a
            // single weapon.
            if (slot->itemName == name && (!IsAmmo(type) || slot->WeaponTarget.get() == weapon)) {
                if (ray) ray->CompleteItemPickup();
                slot->itemQuantity += 1;
                // A box of 12 added to a slot that holds 12 gives AmmosQuantity 24 and
                // itemQuantity 2. For the other stackable kinds only the piece count grows, and
                // the slot keeps the HealthValue of its first item.
                if (IsAmmo(type)) slot->AmmosQuantity += ammo;
                return;
            }
            continue;
        }
        if (slot->Empty && freeSlotsCount > 0) {
            if (ray) ray->CompleteItemPickup();
            // The order of arguments differs from AddItem's own: health comes after door and
            // weapon here. Door and weapon have the same type, so swapping them would still
            // compile.
            slot->UpdateSlot(name, info, icon, type, ammo, door, weapon, health, enable, disable);
            // UpdateSlot leaves itemQuantity alone, so a count from the slot's previous item would
            // survive without this.
            slot->itemQuantity = 1;
            freeSlotsCount -= 1;
            return;
        }
    }
    if (freeSlotsCount < 1 && ray) ray->inventoryFull();
}

// Every slot that points at a weapon of the player (the four kinds in the equip slots,
// ammunition in the loot) is pointed at the new day's object of the same name: the old player
// and everything under him are gone.
void NVX_InventoryManager::RefreshLoot() {
    // The reference can still point at the old player after he is destroyed, so a plain null test
    // is not enough.
    if (!Player || Player->IsDestroyed()) GetPlayer();
    GameObject* player = Player.get();
    auto rebind = [player](NVX_InventorySlot* slot) {
        if (!slot || slot->Empty) return;
        // weaponTargetName was noted when the weapon was stored and outlives the object. The item
        // name stands in only when no weapon was noted.
        const std::string& name = slot->weaponTargetName.empty() ? slot->itemName : slot->weaponTargetName;
        if (name.empty()) return;
        GameObject* found = player ? FindInTree(*player, name) : nullptr;
        // The player's own tree is searched first, so that a scene object of the same name is not
        // preferred to the weapon he carries. If neither search finds one, the target becomes
        // whatever Find returned.
        slot->WeaponTarget = found ? found : Find(name);
    };
    for (NVX_InventorySlot* slot : {itemSlot1.get(), itemSlot2.get(), itemSlot3.get()})
        if (slot && IsWeaponKind(slot->itemType)) rebind(slot);
    for (auto& s : lootSlots)
        if (NVX_InventorySlot* slot = s.get(); slot && (slot->itemType == ItemType::FiregunAmmo || slot->itemType == ItemType::ShotgunAmmo ||
                                                        IsWeaponKind(slot->itemType)))
            rebind(slot);
}

// Takes a filled loot slot, never null. Calling it for an equip slot or for one already empty
// would raise freeSlotsCount above the number of slots that are really free.
void NVX_InventoryManager::EmptyLootSlot(NVX_InventorySlot* s) {
    s->ResetSlot();
    freeSlotsCount += 1;
}

// ---- using and equipping ---------------------------------------------------------------------

void NVX_InventoryManager::UseAllItemsIfNotAlready() {
    // While this is set, Refuse stays silent and the camera is not switched. It has to be cleared
    // before returning, or later refusals to the player would be silent too.
    automatic_ = true;
    for (int i = 0; i < totalSlotsCount && i < int(lootSlots.size()); ++i) {
        // The pass borrows selectedSlot because UseItem works on nothing else. A choice the player
        // had made is lost, and the pass ends with no selection.
        selectedSlot = lootSlots[size_t(i)];
        if (selectedSlot) UseItem();
    }
    automatic_ = false;
    selectedSlot = nullptr;
}

// Goes through the loot in order, so the first weapons found take the free equip slots. With one
// equip slot free and two weapons in the loot, the earlier one moves and the later one stays where
// it is.
void NVX_InventoryManager::EquipAllItemsIfNotAlready() {
    automatic_ = true;
    for (int i = 0; i < totalSlotsCount && i < int(lootSlots.size()); ++i) {
        selectedSlot = lootSlots[size_t(i)];
        if (selectedSlot) EquipItem();
    }
    automatic_ = false;
    selectedSlot = nullptr;
}

void NVX_InventoryManager::UseItem() {
    NVX_InventorySlot* s = selectedSlot.get();
    // IsEquipSlot is false for null, so reading s->Empty here needs no test of its own; a null
    // selection is caught in the other branch.
    if (IsEquipSlot(s)) {
        Refuse(s->Empty ? "EMPTY SLOT" : "TO SWITCH WEAPONS USE THE BUTTONS 1-2-3");
    } else {
        if (!s || s->Empty) {
            Refuse("SELECT A VALID SLOT");
            return;
        }
        if (!Player) GetPlayer();
        GameObject* player = Player.get();
        switch (s->itemType) {
            case ItemType::Firegun:
            case ItemType::Shotgun:
            case ItemType::Melee:
            case ItemType::Flashlight: Refuse("YOU MUST EQUIP TO USE"); break;
            case ItemType::FiregunAmmo:
            case ItemType::ShotgunAmmo: {
                // An ammunition box that names no weapon feeds none, rather than the first
                // equipped thing that names none either.
                GameObject* weapon = s->WeaponTarget.get();
                // The equipped slot is found by weapon object, not by name or kind, so the box
                // feeds exactly the weapon it was stored for.
                NVX_InventorySlot* gun = nullptr;
                for (NVX_InventorySlot* e : {itemSlot1.get(), itemSlot2.get(), itemSlot3.get()})
                    if (weapon && e && !e->Empty && e->WeaponTarget.get() == weapon) {
                        gun = e;
                        break;
                    }
                if (!gun) {
                    Refuse("YOU NEED THE COMPATIBLE WEAPON TO USE");
                    break;
                }
                // The whole stack goes in one use: a slot of two boxes with 24 in AmmosQuantity
                // passes 24 and is then emptied, whatever itemQuantity says. The equip slot
                // decides by its own kind how the number is counted.
                gun->AddAmmo(s->AmmosQuantity);
                EmptyLootSlot(s);
                PlayDestroy();
                break;
            }
            case ItemType::FlashlightBatteries: {
                auto* light = player ? player->GetComponentInChildren<NVX_Flashlight>(true) : nullptr;
                if (!light || !light->hasFlashlight) {
                    Refuse("YOU DON'T HAVE THE FLASHLIGHT");
                    break;
                }
                light->Recharge();
                // Batteries go one at a time. A stack of 3 becomes 2 and keeps its slot; the last
                // one frees it.
                if (s->itemQuantity <= 1) EmptyLootSlot(s);
                else s->itemQuantity -= 1;
                PlayDestroy();
                break;
            }
            case ItemType::DigitalCamera:
                // The use that follows every pick-up leaves the camera as it is; only the
                // player switches it.
                if (automatic_) break;
                // Closing comes before the switch because it turns the player's controls back on
                // and locks the pointer again.
                if (inventoryOpen) CloseInventory();
                if (auto* camera = player ? player->GetComponentInChildren<NVX_DigitalCamera>(true) : nullptr)
                    camera->SwitchCamera();
                break;
            case ItemType::Consumable: {
                // A consumable that restores nothing is neither used up nor refused.
                if (s->HealthValue <= 0) break;
                auto* health = player ? player->GetComponent<NVX_PlayerHealth>() : nullptr;
                if (!health) break;
                if (health->Health < health->maxHealth) {
                    // The sum is passed on without a cap here: at 80 of 100 health, an item worth
                    // 50 calls SetHealth with 130.
                    health->SetHealth(health->Health + s->HealthValue);
                    if (s->itemQuantity <= 1) EmptyLootSlot(s);
                    else s->itemQuantity -= 1;
                    PlayDestroy();
                } else {
                    Refuse("YOU DON'T NEED IT NOW");
                }
                break;
            }
            case ItemType::Key:
                if (GameObject* door = s->TargetObject.get()) door->SendMessage("UnlockDoor");
                // The key ring must get the name and icon before EmptyLootSlot, which clears both.
                // A key without a door or without a key ring is still used up.
                if (InventoryKeyRing* ring = keyRing.get()) ring->AddKey(s->itemName, s->icon());
                EmptyLootSlot(s);
                // Goes to ErrorText directly and not through Refuse, so the message also appears
                // when the pass after a pick-up used the key.
                ErrorText("KEY USED");
                return;
            case ItemType::OnlyExamination:
            case ItemType::NONE: break;
        }
    }
    if (!s) return;
    if (GameObject* g = s->GameObjectToEnable.get()) g->SetActive(true);
    if (GameObject* g = s->GameObjectToDisable.get()) g->SetActive(false);
}

// Moves a weapon from the loot to the first empty equip slot. When it refuses, both slots stay as
// they were.
void NVX_InventoryManager::EquipItem() {
    NVX_InventorySlot* s = selectedSlot.get();
    if (!s || s->Empty) {
        Refuse("SELECT A VALID SLOT");
        return;
    }
    if (IsEquipSlot(s)) {
        Refuse("THIS ITEM IS ALREADY EQUIPPED");
        return;
    }
    const ItemType t = s->itemType;
    if (t != ItemType::Firegun && t != ItemType::Melee && t != ItemType::Shotgun && t != ItemType::Flashlight) {
        Refuse("YOU CAN'T EQUIP THIS TYPE OF ITEM");
        return;
    }
    for (NVX_InventorySlot* e : {itemSlot1.get(), itemSlot2.get(), itemSlot3.get()}) {
        if (!e || !e->Empty) continue;
        // Copied before the loot slot is cleared, since the arguments are read from that slot.
        // Ammunition is 0 because a weapon slot shows the count it reads from the weapon itself.
        e->UpdateSlot(s->itemName, s->itemInfo, s->icon(), t, 0, nullptr, s->WeaponTarget.get(), 0,
                      s->GameObjectToEnable.get(), s->GameObjectToDisable.get());
        EmptyLootSlot(s);
        return;
    }
    Refuse("REMOVE AN ITEM TO EQUIP THIS ONE");
}

void NVX_InventoryManager::UnlockSlots(int unlockCount) {
    if (unlockCount <= 0 || lockedSlots.empty()) return;
    int unlocked = 0;
    // Runs from the back so that erasing entry i shifts only entries already visited. With three
    // locked slots and unlockCount 2, entries 2 and 1 are unlocked and entry 0 remains.
    for (size_t i = lockedSlots.size(); i-- > 0 && unlocked < unlockCount;) {
        GameObject* g = lockedSlots[i].get();
        if (!g) {
            Log::Warning("There are null game objects in the list with locked slots");
            // A null entry is dropped but does not count as unlocked, so the walk goes on to find
            // a real slot for it.
            lockedSlots.erase(lockedSlots.begin() + long(i));
            continue;
        }
        auto* slot = g->GetComponent<NVX_InventorySlot>();
        if (!slot) {
            Log::Warning("There are slots without NVX_InventorySlot component");
            continue;
        }
        if (!slot->lockedSlot) continue;
        // The three counts change together with the lists. The slot is added as free, so it must
        // be empty when it is unlocked.
        totalSlotsCount += 1;
        freeSlotsCount += 1;
        lockedSlotsCount -= 1;
        g->SetActive(true);
        slot->lockedSlot = false;
        // Appended at the end, so AddItem reaches the new slot only after the earlier ones.
        lootSlots.push_back(slot);
        lockedSlots.erase(lockedSlots.begin() + long(i));
        ++unlocked;
    }
}

// g must not be null, since the warning reads its name. The wait runs on this object, which is why
// an inactive inventory declines it.
void NVX_InventoryManager::ReEnableLater(GameObject* g, float seconds) {
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("The inventory is inactive and cannot show {} again", g->name());
        return;
    }
    StartSequence(ShowAgain(g, seconds));
}

// The reference is taken by value so that the suspended coroutine holds its own copy through the
// wait. It is tested afterwards because the object may be gone by then.
Sequence NVX_InventoryManager::ShowAgain(Ref<GameObject> g, float seconds) {
    co_await WaitSeconds(seconds);
    if (GameObject* o = g.get()) o->SetActive(true);
}

// ---- the panel -------------------------------------------------------------------------------

void NVX_InventoryManager::SwitchPlayerKit(bool on) {
    if (!Player) GetPlayer();
    GameObject* player = Player.get();
    if (auto* ray = FindObjectOfType<NVX_RaycastManager>()) ray->SetEnabled(on);
    if (player) {
        if (auto* tilt = player->GetComponentInChildren<TiltWeapon>(true)) tilt->SetEnabled(on);
        if (auto* bob = player->GetComponentInChildren<NVX_HeadBob>(true)) bob->SetEnabled(on);
        if (auto* legs = player->GetComponentInChildren<FirstPersonController>(true)) legs->SetEnabled(on);
        if (auto* zoom = player->GetComponentInChildren<NVX_MouseZoom>(true)) {
            // A zoom under way is ended before zooming is forbidden, so it does not stay on behind
            // the open panel.
            if (!on) zoom->isZoomed = false;
            zoom->canZoom = on;
        }
    }
    if (auto* stamina = player ? player->GetComponentInChildren<NVX_Stamina>(true) : nullptr) stamina->busy = !on;
    // The panel is worked with the pointer.
    Cursor::visible = !on;
    Cursor::lockState = on ? CursorLockMode::Locked : CursorLockMode::None;
}

// The counterpart of CloseInventory: both must treat the same things, or a part of the HUD or the
// kit would stay off after the panel closes.
void NVX_InventoryManager::OpenInventory() {
    SwitchPlayerKit(false);
    if (GameObject* panel = Inventory.get()) panel->SetActive(true);
    inventoryOpen = true;
    PlayOnce(openCloseSound, 1);
    for (auto& g : ToDisableGUI)
        if (g) g->SetActive(false);
}

void NVX_InventoryManager::CloseInventory() {
    SwitchPlayerKit(true);
    // If the panel is this object or holds it, it stays active, because hiding it would also stop
    // the Update that listens for the key to open it again.
    if (GameObject* panel = Inventory.get(); panel && !Holds(panel, gameObject())) panel->SetActive(false);
    inventoryOpen = false;
    PlayOnce(openCloseSound, 1);
    for (auto& g : ToDisableGUI)
        if (g) g->SetActive(true);
}

void NVX_InventoryManager::Update() {
    if (Input::GetButtonDown("Inventary")) {
        if (inventoryOpen) {
            CloseInventory();
        } else {
            // Pause, security camera, paper and examined object are each ended before
            // OpenInventory, which switches the raycaster off and frees the pointer.
            if (NVX_PauseManager::GamePaused)
                if (auto* pause = FindObjectOfType<NVX_PauseManager>()) pause->ResumeGame();
            if (auto* ray = FindObjectOfType<NVX_RaycastManager>()) {
                if (NVX_RaycastManager::UsingSecurityCam) ray->CloseCam();
                if (NVX_RaycastManager::ReadingPaper) ray->ClosePaper();
                if (NVX_RaycastManager::ExaminingObject) ray->PutDownObject();
            }
            OpenInventory();
        }
    }
    RefreshPanel();
}

// Draws from the selected slot anew each frame, so code that changes a slot or the selection need
// not notify the panel. Every text and marker is optional.
void NVX_InventoryManager::RefreshPanel() {
    NVX_InventorySlot* s = selectedSlot.get();
    if (s) selectedSlotType = s->itemType;
    // With nothing selected the last type stays, and a type without a display name leaves the
    // previous slotType in place.
    if (const char* name = TypeDisplayName(selectedSlotType)) slotType = name;
    if (Text* t = itemName.get()) t->text = !s ? "NO ITEM SELECTED" : s->Empty ? "EMPTY SLOT" : s->itemName;
    if (Text* t = itemInfo.get()) {
        t->text = s ? s->itemInfo : "";
        // Added to the text just rebuilt from itemInfo, so it does not pile up from frame to
        // frame. A HealthValue of 12.5 reads "(IT RESTORES 12.5 HEALTH POINTS)".
        if (s && !s->Empty && s->itemType == ItemType::Consumable)
            t->text += fmt::format(" (IT RESTORES {} HEALTH POINTS)", s->HealthValue);
    }
    if (Text* t = itemType.get()) {
        if (!s) t->text.clear();
        else if (const char* name = TypeDisplayName(s->itemType)) t->text = name;
    }
    // The marker of an equip slot shows while its weapon is the one in hand (the player is
    // bound at the start and on every new day's "GetPlayer", never searched for a frame).
    const NVX_WeaponsManager* hands = Player ? Player->GetComponentInChildren<NVX_WeaponsManager>(true) : nullptr;
    // Equip slots are numbered from 1 here, so the 0 used when no weapons manager is found matches
    // no marker and all of them go off.
    const int inHand = hands ? hands->activeItemSlot : 0;
    const std::pair<Image*, NVX_InventorySlot*> markers[] = {
        {activeItem1.get(), itemSlot1.get()}, {activeItem2.get(), itemSlot2.get()}, {activeItem3.get(), itemSlot3.get()}};
    for (int n = 0; n < 3; ++n) {
        auto [marker, slot] = markers[n];
        // The array index is one less than the slot number: with activeItemSlot 2, only n = 1
        // lights up, and only if that slot is filled.
        const bool on = slot && !slot->Empty && inHand == n + 1;
        if (marker && marker->enabled() != on) marker->SetEnabled(on);
    }
}

void NVX_InventoryManager::Refuse(const std::string& error) {
    if (!automatic_) ErrorText(error);
}

// The text is replaced even without a CanvasGroup; the group on the same object only makes it
// visible and lets it vanish again.
void NVX_InventoryManager::ErrorText(const std::string& error) {
    Text* line = errorLine.get();
    if (!line) return;
    line->text = error;
    auto* group = line->gameObject().GetComponent<CanvasGroup>();
    if (!group) return;
    group->alpha = 1;
    if (gameObject().activeInHierarchy()) StartSequence(HideErrorLater());
}

// Line and group are looked up again after the wait, as either may have gone. Only the alpha is
// cleared; the text itself stays.
Sequence NVX_InventoryManager::HideErrorLater() {
    co_await WaitSeconds(2);
    if (Text* line = errorLine.get())
        if (auto* group = line->gameObject().GetComponent<CanvasGroup>()) group->alpha = 0;
}

// Null is allowed and means no selection. In that case selectedSlotType keeps the kind chosen
// last.
void NVX_InventoryManager::SlotSelection(NVX_InventorySlot* slot) {
    selectedSlot = slot;
    emptySlot = slot ? slot->Empty : false;
    if (slot) selectedSlotType = slot->itemType;
}

void NVX_InventoryManager::DeselectItem() { selectedSlot = nullptr; }

// Does nothing without a source or a clip, so callers need not check whether a sound is assigned.
void NVX_InventoryManager::PlayOnce(const AudioClipRef& clip, float volume) {
    if (AudioSource* a = sourceAudio.get(); a && clip) a->PlayOneShot(clip, volume);
}

void NVX_InventoryManager::PlayDestroy() { PlayOnce(itemDestorySound, 1); }
void NVX_InventoryManager::PlayHover() { PlayOnce(mouseHover, mouseVolume); }
void NVX_InventoryManager::PlayClick() { PlayOnce(mouseClick, mouseVolume); }

// The compiler checks the member pointers but not the strings beside them, so a member renamed in
// the class keeps its old bound name until the string is changed too.
ENG_REGISTER(NVX_InventoryManager)
void NVX_InventoryManager::Bind(ClassBuilder<NVX_InventoryManager>& c) {
    BindItemType(c);
    c.field("itemSlot1", &NVX_InventoryManager::itemSlot1)
        .field("itemSlot2", &NVX_InventoryManager::itemSlot2)
        .field("itemSlot3", &NVX_InventoryManager::itemSlot3)
        .field("lootSlots", &NVX_InventoryManager::lootSlots)
        .field("lockedSlots", &NVX_InventoryManager::lockedSlots)
        .field("totalSlotsCount", &NVX_InventoryManager::totalSlotsCount)
        .field("freeSlotsCount", &NVX_InventoryManager::freeSlotsCount)
        .field("lockedSlotsCount", &NVX_InventoryManager::lockedSlotsCount)
        .field("selectedSlot", &NVX_InventoryManager::selectedSlot)
        .field("selectedSlotType", &NVX_InventoryManager::selectedSlotType)
        .field("slotType", &NVX_InventoryManager::slotType)
        .field("emptySlot", &NVX_InventoryManager::emptySlot)
        .field("Inventory", &NVX_InventoryManager::Inventory)
        .field("ToDisableGUI", &NVX_InventoryManager::ToDisableGUI)
        .field("itemSlot1UI", &NVX_InventoryManager::itemSlot1UI)
        .field("itemName", &NVX_InventoryManager::itemName)
        .field("itemInfo", &NVX_InventoryManager::itemInfo)
        .field("itemType", &NVX_InventoryManager::itemType)
        .field("errorLine", &NVX_InventoryManager::errorLine)
        .field("activeItem1", &NVX_InventoryManager::activeItem1)
        .field("activeItem2", &NVX_InventoryManager::activeItem2)
        .field("activeItem3", &NVX_InventoryManager::activeItem3)
        .field("openCloseSound", &NVX_InventoryManager::openCloseSound)
        .field("itemDestorySound", &NVX_InventoryManager::itemDestorySound)
        .field("mouseHover", &NVX_InventoryManager::mouseHover)
        .field("mouseClick", &NVX_InventoryManager::mouseClick)
        .field("mouseVolume", &NVX_InventoryManager::mouseVolume)
        .field("sourceAudio", &NVX_InventoryManager::sourceAudio)
        .field("Player", &NVX_InventoryManager::Player)
        .field("keyRing", &NVX_InventoryManager::keyRing)
        .op("RefreshLoot", &NVX_InventoryManager::RefreshLoot)
        .op("UseAllItemsIfNotAlready", &NVX_InventoryManager::UseAllItemsIfNotAlready)
        .op("EquipAllItemsIfNotAlready", &NVX_InventoryManager::EquipAllItemsIfNotAlready)
        .op("UseItem", &NVX_InventoryManager::UseItem)
        .op("EquipItem", &NVX_InventoryManager::EquipItem)
        .op("UnlockSlots", &NVX_InventoryManager::UnlockSlots)
        .op("OpenInventory", &NVX_InventoryManager::OpenInventory)
        .op("CloseInventory", &NVX_InventoryManager::CloseInventory)
        .op("ErrorText", &NVX_InventoryManager::ErrorText)
        .op("GetPlayer", &NVX_InventoryManager::GetPlayer)
        .op("SlotSelection", &NVX_InventoryManager::SlotSelection)
        .op("DeselectItem", &NVX_InventoryManager::DeselectItem)
        .op("PlayHover", &NVX_InventoryManager::PlayHover)
        .op("PlayClick", &NVX_InventoryManager::PlayClick);
}
