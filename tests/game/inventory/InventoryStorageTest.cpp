/*
 * Runs the inventory manager in the full inventory room: storing and stacking, using, equipping,
 * unlocking slots, and the panel with its texts. Some tests pick objects up through the view and
 * the buttons; others call AddItem directly and then, where it matters, run the use and equip
 * passes that follow a pick-up. The room starts with three free loot slots, and freeSlotsCount is
 * kept apart from the slots themselves. A test that empties a slot by ResetSlot therefore has to
 * correct the count by hand.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/kit/NVX_Flashlight.h"
#include "game/kit/NVX_MouseZoom.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "tests/game/inventory/InventoryRoom.h"
#include "game/weapons/NVX_FireWeapon.h"
#include "game/weapons/NVX_PumpShotgun.h"
#include "game/weapons/NVX_WeaponsManager.h"
#include "game/weapons/TiltWeapon.h"

using namespace eng;
using namespace invtest;

namespace {

struct InventoryStorage : InventoryRoom {
    GameObject* Pistol() { return Find("Player/CamHolder/Camera/Pistol"); }
    void Add(const char* name, ItemType type, int ammo = 0, float health = 0, GameObject* weapon = nullptr,
             GameObject* door = nullptr) {
        // AddItem takes the door before the weapon, the reverse of the order in Add.
        Inv()->AddItem(name, std::string("about ") + name, {}, type, ammo, health, door, weapon, nullptr, nullptr);
    }
    // What a pick-up does after storing the item.
    void UseAndEquipAll() {
        Inv()->UseAllItemsIfNotAlready();
        Inv()->EquipAllItemsIfNotAlready();
    }
    std::string ErrorLine() {
        // The flag makes the search include inactive objects, so the line can be read while the
        // panel is closed.
        return engine.scene().FindPath("Canvas/Inventory/Panel/ErrorLine", true)->GetComponent<Text>()->text;
    }
    std::string PanelText(const char* name) {
        return engine.scene().FindPath(std::string("Canvas/Inventory/Panel/") + name, true)->GetComponent<Text>()->text;
    }
};

// An empty slot that comes before the matching stack wins. The 12 rounds go to Loot1 and the 8 in
// Loot2 stay a separate box.
TEST_F(InventoryStorage, ASecondBoxGoesIntoAnEarlierEmptySlotInsteadOfStacking) {
    Add("Medkit", ItemType::Consumable, 0, 25);
    Add("Pistol rounds", ItemType::FiregunAmmo, 8, 0, Pistol());
    Slot("Loot1")->ResetSlot();   // the medkit was used
    // ResetSlot leaves the count alone. With this correction it goes 3, 2, 1, then 2, and the last
    // box brings it to 1.
    Inv()->freeSlotsCount += 1;
    Add("Pistol rounds", ItemType::FiregunAmmo, 12, 0, Pistol());
    EXPECT_EQ(Slot("Loot1")->itemType, ItemType::FiregunAmmo);
    EXPECT_EQ(Slot("Loot1")->AmmosQuantity, 12);
    EXPECT_EQ(Slot("Loot2")->AmmosQuantity, 8);
    EXPECT_EQ(Slot("Loot2")->itemQuantity, 1);
    EXPECT_EQ(Inv()->freeSlotsCount, 1);
}

// Two ammunition items of the same name stay apart when their weapons differ, so three slots are
// filled by the first three calls. A full inventory still accepts what can be stacked.
TEST_F(InventoryStorage, StacksMatchOnNameAndForAmmunitionOnTheWeapon) {
    GameObject* other = engine.CreateObject("Revolver");
    Add("Pistol rounds", ItemType::FiregunAmmo, 8, 0, Pistol());
    Add("Pistol rounds", ItemType::FiregunAmmo, 12, 0, other);   // same name, other gun
    Add("Batteries", ItemType::FlashlightBatteries);
    ASSERT_EQ(Inv()->freeSlotsCount, 0);
    Add("Batteries", ItemType::FlashlightBatteries);
    Add("Pistol rounds", ItemType::FiregunAmmo, 12, 0, Pistol());
    EXPECT_EQ(Slot("Loot3")->itemQuantity, 2);
    // 8 + 12 for the pistol; the box for the other gun keeps its 12.
    EXPECT_EQ(Slot("Loot1")->AmmosQuantity, 20);
    EXPECT_EQ(Slot("Loot2")->AmmosQuantity, 12);
    EXPECT_EQ(messages->Count("INVENTORY IS FULL"), 0);
    Add("Key", ItemType::Key);   // keys never stack
    EXPECT_EQ(messages->Count("INVENTORY IS FULL"), 1);
}

// No weapon is equipped, so the rounds stay in the loot and stack: 8 + 12 + 12 = 32 rounds in 3
// boxes, in one slot. The panel must show the 32.
TEST_F(InventoryStorage, ThreeBoxesOfRoundsShowTheirRoundsNotTheirCount) {
    PickUp(at::kRounds8);
    PickUp(at::kRounds12);
    PickUp(at::kMoreRounds12);
    NVX_InventorySlot* slot = Slot("Loot1");
    EXPECT_EQ(slot->AmmosQuantity, 32);
    EXPECT_EQ(slot->itemQuantity, 3);
    EXPECT_EQ(Inv()->freeSlotsCount, 2);
    Tap("Inventary");
    Frame();
    EXPECT_EQ(engine.scene().FindPath("Canvas/Inventory/Panel/Loot1/Quantity", true)->GetComponent<Text>()->text, "32");
    EXPECT_EQ(engine.scene().FindPath("Canvas/Inventory/Panel/Loot2/Quantity", true)->GetComponent<Text>()->text, "");
}

// The health before the medkit is stored, and whether the use pass consumes it.
struct HealCase {
    float health;
    bool eaten;
};

// The medkit restores 25 points. At 100 it is refused and stays; 60 becomes 85; 90 becomes 115 for
// the moment, since the use itself does not cap the sum.
TEST_F(InventoryStorage, AConsumableHealsBelowFullHealthAndStaysAtFullHealth) {
    auto* health = Player()->GetComponent<NVX_PlayerHealth>();
    for (HealCase c : {HealCase{100, false}, HealCase{60, true}, HealCase{90, true}}) {
        SCOPED_TRACE(c.health);
        health->SetHealth(c.health);
        Add("Medkit", ItemType::Consumable, 0, 25);
        UseAndEquipAll();
        EXPECT_EQ(Slot("Loot1")->Empty, c.eaten);
        EXPECT_EQ(health->Health, c.eaten ? c.health + 25 : c.health);
        // Empties the slot for the next case whether the medkit was eaten or not, and sets the
        // count to match.
        Slot("Loot1")->ResetSlot();
        Inv()->freeSlotsCount = 3;
        Frame();
    }
    EXPECT_EQ(health->Health, 100) << "the ceiling applies in the next frame";
}

// The two medkits share one slot. Each use adds 10 points, 50 to 60 to 70, and the slot is freed,
// and counted as free, only with the last one.
TEST_F(InventoryStorage, UsingStackedConsumablesTakesOneAtATime) {
    auto* health = Player()->GetComponent<NVX_PlayerHealth>();
    Add("Medkit", ItemType::Consumable, 0, 10);
    Add("Medkit", ItemType::Consumable, 0, 10);
    health->SetHealth(50);
    Inv()->selectedSlot = Slot("Loot1");
    Inv()->UseItem();
    EXPECT_EQ(Slot("Loot1")->itemQuantity, 1);
    EXPECT_FALSE(Slot("Loot1")->Empty);
    Inv()->UseItem();
    EXPECT_TRUE(Slot("Loot1")->Empty);
    EXPECT_EQ(health->Health, 70);
    EXPECT_EQ(Inv()->freeSlotsCount, 3);
}

// The pistol passes through the loot on its way to Equip2, so Loot1 is empty again and the free
// count is back at 3.
TEST_F(InventoryStorage, APickedWeaponGoesToTheFirstFreeEquipSlotUnlessAllAreTaken) {
    Slot("Equip1")->UpdateSlot("Axe", "", {}, ItemType::Melee, 0, nullptr, nullptr, 0, nullptr, nullptr);
    PickUp(at::kPistol);
    EXPECT_EQ(Slot("Equip2")->itemName, "Pistol");
    EXPECT_EQ(Slot("Equip2")->itemType, ItemType::Firegun);
    EXPECT_EQ(Slot("Equip2")->WeaponTarget.get(), Pistol());
    EXPECT_TRUE(Slot("Equip3")->Empty);
    EXPECT_TRUE(Slot("Loot1")->Empty);
    EXPECT_EQ(Inv()->freeSlotsCount, 3);

    // Takes the last equip slot, so that the shotgun added next has nowhere to go.
    Slot("Equip3")->UpdateSlot("Torch", "", {}, ItemType::Flashlight, 0, nullptr, nullptr, 0, nullptr, nullptr);
    Add("Shotgun", ItemType::Shotgun);
    UseAndEquipAll();
    EXPECT_EQ(Slot("Loot1")->itemName, "Shotgun") << "with every equip slot taken the weapon stays in the loot";
    Inv()->selectedSlot = Slot("Loot1");
    Inv()->EquipItem();
    EXPECT_EQ(ErrorLine(), "REMOVE AN ITEM TO EQUIP THIS ONE");
}

// The pistol has to be equipped before the rounds are picked up; the use pass then feeds them
// straight in, 2 + 8 = 10, and frees their slot.
TEST_F(InventoryStorage, AmmunitionGoesIntoItsEquippedWeapon) {
    auto* gun = Pistol()->AddComponent<NVX_FireWeapon>();
    gun->magazines = 2;
    PickUp(at::kPistol);
    ASSERT_EQ(Slot("Equip1")->itemName, "Pistol");
    PickUp(at::kRounds8);
    EXPECT_EQ(gun->magazines, 10);
    EXPECT_TRUE(Slot("Loot1")->Empty);
    EXPECT_EQ(Inv()->freeSlotsCount, 3);
    // Rounds that name no weapon feed none.
    Add("Loose rounds", ItemType::FiregunAmmo, 5);
    Inv()->selectedSlot = Slot("Loot1");
    Inv()->UseItem();
    EXPECT_EQ(ErrorLine(), "YOU NEED THE COMPATIBLE WEAPON TO USE");
    EXPECT_EQ(gun->magazines, 10);
}

// The kind used from a loot slot, the answer expected, and whether the item remains there.
struct UseCase {
    ItemType type;
    const char* error;   // on the error line after UseItem
    bool stays;
};

// Nothing is equipped, the health is full and the flashlight is not yet found, so each kind but
// the key is refused and stays. The second half leaves the loot and asks for answers with no slot,
// an empty equip slot and a filled one selected.
TEST_F(InventoryStorage, UseAnswersEveryKindOfItem) {
    const UseCase cases[] = {
        {ItemType::Firegun, "YOU MUST EQUIP TO USE", true},
        {ItemType::Melee, "YOU MUST EQUIP TO USE", true},
        {ItemType::Flashlight, "YOU MUST EQUIP TO USE", true},
        {ItemType::FiregunAmmo, "YOU NEED THE COMPATIBLE WEAPON TO USE", true},
        {ItemType::FlashlightBatteries, "YOU DON'T HAVE THE FLASHLIGHT", true},
        {ItemType::Consumable, "YOU DON'T NEED IT NOW", true},
        {ItemType::Key, "KEY USED", false},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.error);
        Add("Thing", c.type, 3, 10, Pistol());
        Inv()->selectedSlot = Slot("Loot1");
        Inv()->UseItem();
        EXPECT_EQ(ErrorLine(), c.error);
        EXPECT_EQ(!Slot("Loot1")->Empty, c.stays);
        // Clears the refused items too, so that each case finds its item in Loot1.
        Slot("Loot1")->ResetSlot();
        Inv()->freeSlotsCount = 3;
    }
    Inv()->selectedSlot = nullptr;
    Inv()->UseItem();
    EXPECT_EQ(ErrorLine(), "SELECT A VALID SLOT");
    // The same empty slot gets two different answers, one from UseItem and one from EquipItem.
    Inv()->selectedSlot = Slot("Equip1");
    Inv()->UseItem();
    EXPECT_EQ(ErrorLine(), "EMPTY SLOT");
    Inv()->EquipItem();
    EXPECT_EQ(ErrorLine(), "SELECT A VALID SLOT");
    // Fills the slot that is still selected, so no new selection is needed.
    Slot("Equip1")->UpdateSlot("Axe", "", {}, ItemType::Melee, 0, nullptr, nullptr, 0, nullptr, nullptr);
    Inv()->UseItem();
    EXPECT_EQ(ErrorLine(), "TO SWITCH WEAPONS USE THE BUTTONS 1-2-3");
    Inv()->EquipItem();
    EXPECT_EQ(ErrorLine(), "THIS ITEM IS ALREADY EQUIPPED");
    Add("Note", ItemType::Key);
    Inv()->selectedSlot = Slot("Loot1");
    // The kind is overwritten after storing; EquipItem answers for the kind it finds in the slot
    // at that moment.
    Slot("Loot1")->itemType = ItemType::Consumable;
    Inv()->EquipItem();
    EXPECT_EQ(ErrorLine(), "YOU CAN'T EQUIP THIS TYPE OF ITEM");
}

// Without hasFlashlight the batteries would be refused. One battery lifts the charge from 10 to
// 100 and the second stays in the stack.
TEST_F(InventoryStorage, BatteriesRechargeTheFlashlightOnceItIsFound) {
    auto* light = Find("Player/CamHolder/Camera/Flashlight")->GetComponent<NVX_Flashlight>();
    ASSERT_TRUE(light);
    light->currentHealth = 10;
    light->hasFlashlight = true;
    Add("Batteries", ItemType::FlashlightBatteries);
    Add("Batteries", ItemType::FlashlightBatteries);
    Inv()->selectedSlot = Slot("Loot1");
    Inv()->UseItem();
    EXPECT_EQ(light->currentHealth, 100);
    EXPECT_EQ(Slot("Loot1")->itemQuantity, 1);
}

// The idol can only be examined, so neither pass removes it, yet its two objects are switched: one
// comes on, the other goes off.
TEST_F(InventoryStorage, ObjectsToSwitchTakeEffectWhenTheItemStays) {
    GameObject* on = engine.CreateObject("Glow");
    on->SetActive(false);
    GameObject* off = engine.CreateObject("Shadow");
    Inv()->AddItem("Idol", "", {}, ItemType::OnlyExamination, 0, 0, nullptr, nullptr, on, off);
    UseAndEquipAll();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

// The two bad entries stand in front of the real slots, so they have to be passed over before any
// slot can be unlocked. Each is logged once.
TEST_F(InventoryStorage, UnlockSlotsPassesOverBadEntries) {
    NVX_InventoryManager* inv = Inv();
    GameObject* gone = engine.CreateObject("Gone");
    GameObject* plain = engine.CreateObject("Plain");
    inv->lockedSlots.insert(inv->lockedSlots.begin(), {gone, plain});
    // Destroyed only after it was put in the list, which leaves a dead reference there.
    engine.DestroyImmediate(gone);
    inv->UnlockSlots(5);
    EXPECT_EQ(log.Count("There are null game objects in the list with locked slots"), 1);
    EXPECT_EQ(log.Count("There are slots without NVX_InventorySlot component"), 1);
    EXPECT_EQ(inv->lockedSlots.size(), 1u) << "the plain object stays; the gone one and the slots leave";
    EXPECT_EQ(inv->totalSlotsCount, 5);
    // Zero and negative amounts change nothing.
    inv->UnlockSlots(0);
    inv->UnlockSlots(-1);
    EXPECT_EQ(inv->totalSlotsCount, 5);
}

// The panel's texts follow the selection on the next frame, so each change is followed by a Frame
// before they are read. For a consumable the info text is extended by the points it restores.
TEST_F(InventoryStorage, ThePanelDescribesTheSelectedSlot) {
    Tap("Inventary");
    Inv()->AddItem("Medkit", "Bandages", {}, ItemType::Consumable, 0, 25, nullptr, nullptr, nullptr, nullptr);
    Frame();
    EXPECT_EQ(PanelText("SlotName"), "NO ITEM SELECTED");
    Slot("Loot1")->CheckSlot();
    Frame();
    EXPECT_EQ(PanelText("SlotName"), "Medkit");
    EXPECT_EQ(PanelText("SlotInfo"), "Bandages (IT RESTORES 25 HEALTH POINTS)");
    EXPECT_EQ(PanelText("SlotType"), "CONSUMABLE");
    EXPECT_EQ(Inv()->slotType, "CONSUMABLE");
    Slot("Loot2")->CheckSlot();
    Frame();
    EXPECT_TRUE(Inv()->emptySlot);
    EXPECT_EQ(Inv()->selectedSlot.get(), Slot("Loot2")) << "an empty slot is still selected";
    EXPECT_EQ(PanelText("SlotName"), "EMPTY SLOT");
    EXPECT_EQ(PanelText("SlotType"), "NONE");
    Slot("Loot2")->Deselected();
    EXPECT_FALSE(Inv()->selectedSlot);

    auto* wm = Player()->AddComponent<NVX_WeaponsManager>();
    Slot("Equip2")->UpdateSlot("Axe", "", {}, ItemType::Melee, 0, nullptr, nullptr, 0, nullptr, nullptr);
    // The active slot is counted from 1, so 2 means Equip2.
    wm->activeItemSlot = 2;
    Frame();
    // Whether the marker image of an equip slot is enabled.
    auto marker = [&](const char* slot) {
        return engine.scene().FindPath(std::string("Canvas/Inventory/Panel/") + slot + "/Marker", true)->GetComponent<Image>()->enabled();
    };
    EXPECT_FALSE(marker("Equip1"));
    EXPECT_TRUE(marker("Equip2"));
    // An active slot without an item gets no marker, and the one on Equip2 goes out.
    wm->activeItemSlot = 1;   // slot 1 is empty
    Frame();
    EXPECT_FALSE(marker("Equip1"));
    EXPECT_FALSE(marker("Equip2"));
}

// The first run is 122 frames, about 1.91 s, and 13 more make about 2.11 s, so the two checks lie
// closely on either side of the two seconds.
TEST_F(InventoryStorage, AnErrorShowsForTwoSeconds) {
    auto* group = engine.scene().FindPath("Canvas/Inventory/Panel/ErrorLine", true)->GetComponent<CanvasGroup>();
    Inv()->ErrorText("SELECT A VALID SLOT");
    EXPECT_EQ(group->alpha, 1);
    Run(1.9f);
    EXPECT_EQ(group->alpha, 1);
    Run(0.2f);
    EXPECT_EQ(group->alpha, 0);
}

// Opening the panel has to end an examination first, and has to switch off the ray, the walking
// and the zoom; closing it gives the ray and the walking back.
TEST_F(InventoryStorage, InventaryOpensThePanelAfterPuttingTheItemDownAndClosesIt) {
    GameObject* key = Find("CellarKey");
    const Vec3 rest = key->transform().position();
    Aim(at::kCellarKey);
    Tap("View");
    // Shorter than the 1.1 s that PickUp waits for the flight, so the key is put down early and
    // must still lie exactly at its old place.
    Run(0.5f);
    Tap("Inventary");
    EXPECT_FALSE(NVX_RaycastManager::ExaminingObject);
    EXPECT_EQ(key->transform().position(), rest);
    EXPECT_TRUE(NVX_InventoryManager::inventoryOpen);
    // Find skips inactive objects, so these two lines check that the panel is shown and the HUD
    // hidden.
    EXPECT_TRUE(Find("Canvas/Inventory/Panel"));
    EXPECT_FALSE(Find("Canvas/HUD"));
    EXPECT_FALSE(Ray()->enabled());
    EXPECT_FALSE(Player()->GetComponent("FirstPersonController")->enabled());
    EXPECT_FALSE(Player()->GetComponent<NVX_MouseZoom>()->canZoom);

    // The pause menu takes over from the open panel, and the panel from the pause menu.
    Tap("PauseMenu");
    EXPECT_FALSE(NVX_InventoryManager::inventoryOpen);
    EXPECT_TRUE(NVX_PauseManager::GamePaused);
    EXPECT_TRUE(Find("Canvas/PausePanel"));
    // The ray is already back on here, because the inventory closed when the pause menu opened.
    EXPECT_TRUE(Ray()->enabled());
    Tap("Inventary");
    EXPECT_FALSE(NVX_PauseManager::GamePaused);
    // The inventory ends the pause when it takes over, so time has to run at full speed again.
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(NVX_InventoryManager::inventoryOpen);
    Tap("Inventary");
    EXPECT_FALSE(NVX_InventoryManager::inventoryOpen);
    EXPECT_FALSE(Find("Canvas/Inventory/Panel"));
    EXPECT_TRUE(Find("Canvas/HUD"));
    EXPECT_TRUE(Ray()->enabled());
    EXPECT_TRUE(Player()->GetComponent("FirstPersonController")->enabled());
}

}  // namespace
