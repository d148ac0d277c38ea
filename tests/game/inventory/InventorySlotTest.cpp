/*
 * Tests a single inventory slot: how it finds its manager and its number text, what number it
 * shows for each kind of item, and how it passes on ammunition and selection. The fixture places
 * the slot under the manager and the text under the slot, with one weapon object beside them. Hold
 * fills the slot, and Shown runs a frame before reading the text, because the number is refreshed
 * by frames and not by the call that changes it.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_InventorySlot.h"
#include "game/weapons/NVX_FireWeapon.h"
#include "game/weapons/NVX_PumpShotgun.h"
#include "game/weapons/NVX_WeaponsManager.h"
#include "game/weapons/TiltWeapon.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 64.0f;

struct InventorySlot : ::testing::Test {
    LogCapture log;
    Engine engine;
    NVX_InventoryManager* inventory = nullptr;
    NVX_InventorySlot* slot = nullptr;
    Text* number = nullptr;
    GameObject* weapon = nullptr;

    // The hierarchy matters: the slot is given neither manager nor text, and has to find both by
    // itself.
    void SetUp() override {
        GameObject* panel = engine.CreateObject("Inventory");
        inventory = panel->AddComponent<NVX_InventoryManager>();
        GameObject* cell = engine.CreateObject("Slot", panel);
        cell->AddComponent<Image>();
        slot = cell->AddComponent<NVX_InventorySlot>();
        slot->defaultIcon = SpriteRef::Named("white");
        number = engine.CreateObject("Quantity", cell)->AddComponent<Text>();
        weapon = engine.CreateObject("Weapon");
        engine.Frame(kDt);
    }
    // Stores an item of the given kind that points at the fixture's weapon, even for kinds that
    // have no use for one.
    void Hold(ItemType type, int ammos = 0) {
        slot->UpdateSlot("Thing", "info", {}, type, ammos, nullptr, weapon, 0, nullptr, nullptr);
    }
    std::string Shown() {
        engine.Frame(kDt);
        return number->text;
    }
};

TEST_F(InventorySlot, BindsItsManagerAndItsNumberBeforeTheFirstFrame) {
    EXPECT_EQ(slot->inventoryManager.get(), inventory);
    EXPECT_EQ(slot->quantityText.get(), number);
    EXPECT_EQ(slot->GetComponent<Image>()->sprite.name, "white") << "an empty slot shows its default icon";
}

// The slot reads the weapon's own count on each frame, so a shot shows without another call. Later
// both weapon components sit on the same object, and the slot's kind decides which is read: 5
// shells or 11 rounds.
TEST_F(InventorySlot, AShotgunSlotFollowsTheLoadedShellsFrameByFrame) {
    auto* shotgun = weapon->AddComponent<NVX_PumpShotgun>();
    shotgun->magSize = 6;   // its start fills the tube
    Hold(ItemType::Shotgun);
    EXPECT_EQ(Shown(), "6");
    shotgun->currentAmmo = 5;   // a shot
    EXPECT_EQ(Shown(), "5");
    EXPECT_EQ(slot->WeaponAmmoQuantity, 5);
    auto* gun = weapon->AddComponent<NVX_FireWeapon>();
    gun->bulletsPerMag = 11;   // its start fills the magazine
    Hold(ItemType::Firegun);
    EXPECT_EQ(Shown(), "11");
}

// A kind and the number text expected for it, empty where no number is shown.
struct ShownCase {
    ItemType type;
    const char* text;
};

// The rounds (32) and the quantity (3) differ, so the text tells which was used: ammunition shows
// its rounds, batteries and consumables their quantity, and the other kinds in the table a blank.
TEST_F(InventorySlot, TheNumberDependsOnTheKind) {
    slot->AmmosQuantity = 0;
    const ShownCase cases[] = {{ItemType::FiregunAmmo, "32"}, {ItemType::ShotgunAmmo, "32"},
                               {ItemType::FlashlightBatteries, "3"}, {ItemType::Consumable, "3"},
                               {ItemType::Melee, ""}, {ItemType::Flashlight, ""},
                               {ItemType::DigitalCamera, ""}, {ItemType::Key, ""}};
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(int(c.type));
        Hold(c.type, 32);
        slot->itemQuantity = 3;
        EXPECT_EQ(Shown(), c.text);
    }
    // For an item that can only be examined the text is not written at all, which the marker text
    // makes visible.
    number->text = "as it was";
    Hold(ItemType::OnlyExamination);
    EXPECT_EQ(Shown(), "as it was");
}

// The quantity of 2 outlives the reset, so a caller cannot take it as a sign that the slot is
// filled; Empty tells that.
TEST_F(InventorySlot, ResetEmptiesTheSlotButKeepsTheQuantity) {
    Hold(ItemType::Consumable);
    slot->itemQuantity = 2;
    EXPECT_FALSE(slot->Empty);
    slot->ResetSlot();
    EXPECT_TRUE(slot->Empty);
    EXPECT_EQ(slot->itemType, ItemType::NONE);
    EXPECT_FALSE(slot->WeaponTarget);
    EXPECT_EQ(slot->itemQuantity, 2);
    EXPECT_EQ(slot->GetComponent<Image>()->sprite.name, "white");
    EXPECT_EQ(Shown(), "");
}

// The kind held, then the magazines and shells expected after adding 7.
struct AmmoCase {
    ItemType type;
    int magazines;
    int shells;
};

// Both weapon components are present in each case, so only the slot's kind decides who is fed: 5 +
// 7 = 12 magazines for the firearm, 0 + 7 shells for the shotgun, and no change for the other two.
TEST_F(InventorySlot, AddAmmoFeedsOnlyAFirearmOrAShotgun) {
    auto* gun = weapon->AddComponent<NVX_FireWeapon>();
    auto* shotgun = weapon->AddComponent<NVX_PumpShotgun>();
    for (AmmoCase c : {AmmoCase{ItemType::Firegun, 12, 0}, AmmoCase{ItemType::Shotgun, 5, 7},
                       AmmoCase{ItemType::Melee, 5, 0}, AmmoCase{ItemType::Flashlight, 5, 0}}) {
        SCOPED_TRACE(int(c.type));
        // Both counts are set back, since the weapon is shared by all the cases.
        gun->magazines = 5;
        shotgun->ammoLeft = 0;
        Hold(c.type);
        slot->AddAmmo(7);
        EXPECT_EQ(gun->magazines, c.magazines);
        EXPECT_EQ(shotgun->ammoLeft, c.shells);
    }
    slot->WeaponTarget = nullptr;
    slot->AddAmmo(7);   // no weapon: nothing to feed
    EXPECT_EQ(log.Errors(), 0);
}

// An empty slot can be selected too; the manager then holds the slot together with the emptySlot
// flag.
TEST_F(InventorySlot, SelectingTellsTheManager) {
    slot->CheckSlot();
    EXPECT_EQ(inventory->selectedSlot.get(), slot);
    EXPECT_TRUE(inventory->emptySlot);
    EXPECT_EQ(inventory->selectedSlotType, ItemType::NONE);
    Hold(ItemType::Key);
    slot->CheckSlot();
    EXPECT_FALSE(inventory->emptySlot);
    EXPECT_EQ(inventory->selectedSlotType, ItemType::Key);
    slot->Deselected();
    EXPECT_FALSE(inventory->selectedSlot);
}

}  // namespace
