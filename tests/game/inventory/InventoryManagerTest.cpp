/*
 * Checks that the equip slots point at the new player's weapon objects after the player has been
 * replaced. CheckRefresh plays through a death: it fills three slots from one player, destroys
 * him, creates a second from the same template and calls RefreshLoot. The last test covers a
 * weapon name that matches no object and equip slots that are not set.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "game/inventory/NVX_InventoryManager.h"

using namespace eng;

namespace {

// The names of the children are what ties a slot to its weapon, as each slot's itemName equals one
// of them.
const char* kPlayer = R"(
name: Player
children:
  - name: PumpShotgun
  - name: Pistol
  - name: Axe
  - name: Flashlight
)";

// One equip slot to fill, and what is expected of it after the refresh.
struct Slot {
    const char* name;
    ItemType type;
    bool empty;
    bool rebound;   // after RefreshLoot, points into the new player
};

// Equips three slots at the first player's objects, replaces the player, and refreshes.
void CheckRefresh(std::initializer_list<Slot> slots) {
    LogCapture log;
    Engine engine;
    std::string error;
    auto t = SceneBuilder::BuildTemplate(kPlayer, "IvPlayer", "IvPlayer.yaml", error);
    ASSERT_TRUE(t) << error;
    GameObject* first = engine.Instantiate(*t);
    GameObject* holder = engine.CreateObject("Inventory");
    // Kept inactive while the slots are created and assigned, so that the manager wakes with its
    // slots already in place.
    holder->SetActive(false);
    auto* inv = holder->AddComponent<NVX_InventoryManager>();
    // Lets the loops below reach the three separate members by index; a list must hold no more
    // than three slots.
    Ref<NVX_InventorySlot>* equip[] = {&inv->itemSlot1, &inv->itemSlot2, &inv->itemSlot3};
    int k = 0;
    for (const Slot& s : slots) {
        auto* slot = engine.CreateObject(std::string("Slot") + s.name, holder)->AddComponent<NVX_InventorySlot>();
        slot->itemName = s.name;
        slot->itemType = s.type;
        slot->Empty = s.empty;
        for (GameObject* c : first->transform().children())
            if (c->name() == s.name) slot->WeaponTarget = c;
        *equip[k++] = slot;
    }
    holder->SetActive(true);
    engine.Destroy(first);
    // Destroy needs this frame to take effect. Without it the old player would still be there,
    // with children of the same names, when RefreshLoot runs.
    engine.Frame(1 / 60.f);
    GameObject* second = engine.Instantiate(*t);
    inv->RefreshLoot();
    k = 0;
    for (const Slot& s : slots) {
        NVX_InventorySlot* slot = equip[k++]->get();
        GameObject* target = slot->WeaponTarget.get();
        if (s.rebound) {
            ASSERT_TRUE(target) << s.name;
            // The name alone would also fit the old player's object, so the parent is what proves
            // the rebinding.
            EXPECT_EQ(target->transform().parentObject(), second) << s.name;
            EXPECT_EQ(target->name(), s.name);
        } else {
            EXPECT_FALSE(target) << s.name << ": left pointing at the old player's object, which is gone";
        }
    }
}

// Every kind the equip slots hold is the new player's after a death, the melee weapon and the
// flashlight too (left at the old player's objects, they could never be drawn again).
TEST(InventoryManager, RefreshLootRebindsEveryEquippedWeaponKind) {
    CheckRefresh({{"PumpShotgun", ItemType::Shotgun, false, true},
                  {"Pistol", ItemType::Firegun, false, true},
                  {"Axe", ItemType::Melee, false, true}});
    // The shotgun slot is marked empty, so the refresh gives it no target, although the new player
    // has a PumpShotgun.
    CheckRefresh({{"Flashlight", ItemType::Flashlight, false, true},
                  {"PumpShotgun", ItemType::Shotgun, true, false},
                  {"Pistol", ItemType::Firegun, false, true}});
}

// OldGun still exists, so the empty target at the end comes from RefreshLoot clearing it and not
// from a destroyed object.
TEST(InventoryManager, RefreshLootWithAMissingWeaponObjectLeavesTheSlotUnset) {
    LogCapture log;
    Engine engine;
    auto* inv = engine.CreateObject("Inventory")->AddComponent<NVX_InventoryManager>();
    auto* slot = engine.CreateObject("Slot1")->AddComponent<NVX_InventorySlot>();
    slot->itemName = "NoSuchGun";
    slot->itemType = ItemType::Firegun;
    slot->Empty = false;
    slot->WeaponTarget = engine.CreateObject("OldGun");
    inv->itemSlot1 = slot;   // slots 2 and 3 are not configured
    inv->RefreshLoot();
    EXPECT_FALSE(slot->WeaponTarget);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
