// What a player keeps across days: the shotgun's shells, the flashlight's battery and ownership,
// the equip and loot slots pointing at the new day's objects, and hands and keys that work.
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "game/daycycle/GamePlayController.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_InventorySlot.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "game/kit/NVX_Flashlight.h"
#include "game/weapons/NVX_PumpShotgun.h"
#include "game/weapons/NVX_WeaponsManager.h"

using namespace eng;

namespace {

const char* kPlayer = R"(
name: Hero
tag: Player
components:
  - NVX_PlayerHealth: {deadReplacement: CeCorpse}
  - NVX_WeaponsManager: {}
children:
  - name: Camera
    components:
      - NVX_RaycastManager: {}
    children:
      - name: PumpShotgun
        components:
          - NVX_UsableItemId: {itemType: Shotgun, drawTime: 0.25}
          - NVX_PumpShotgun: {magSize: 5, ammoLeft: 20}
          - PersistShotgunFromGameplayController: {}
      - name: Flashlight
        components:
          - NVX_UsableItemId: {itemType: Flashlight, drawTime: 0.3}
          - PersistFlashLightFromGameplayController: {}
          - NVX_Flashlight: {hasFlashlight: false, currentHealth: 100, maxHealth: 100}
      - name: Knife
        components:
          - NVX_UsableItemId: {itemType: Melee}
          - NVX_MeleeWeapon: {}
)";

const char* kScene = R"(
objects:
  - name: Controller
    components:
      - GamePlayController:
          Player: CePlayer
          GameStartSequenceDuration: 0.1
          InventoryManager: Inventory
          LastShotgunBulletsCount: 4
          LastShotgunBulletsCountCurrent: 2
          LastBatteryHealth: 90
  - name: Inventory
    components:
      - NVX_InventoryManager: {itemSlot1: Inventory/Slot1, itemSlot2: Inventory/Slot2, itemSlot3: Inventory/Slot3, lootSlots: [Inventory/Loot1]}
    children:
      - name: Slot1
        components:
          - NVX_InventorySlot: {}
      - name: Slot2
        components:
          - NVX_InventorySlot: {}
      - name: Slot3
        components:
          - NVX_InventorySlot: {}
      - name: Loot1
        components:
          - NVX_InventorySlot: {}
)";

struct Carried : ::testing::Test {
    LogCapture log;
    std::unique_ptr<Engine> engine;
    GamePlayController* gc = nullptr;

    void SetUp() override {
        Prefs::Reset();
        NVX_RaycastManager::ReadingPaper = NVX_RaycastManager::UsingSecurityCam = false;
        engine = std::make_unique<Engine>();
        for (auto [name, text] : {std::pair{"CeCorpse", "name: Corpse\ntag: DeadPlayer\n"}, std::pair{"CePlayer", kPlayer}}) {
            std::string error;
            auto t = SceneBuilder::BuildTemplate(text, name, std::string(name) + ".yaml", error);
            ASSERT_TRUE(t) << error;
            Assets::Add(Template::kAssetKind, name, t);
        }
        ASSERT_TRUE(engine->LoadSceneFromText(kScene, "Carried")) << log.Dump();
        gc = engine->scene().FindObjectOfType<GamePlayController>();
        Run(0.3f);
        ASSERT_TRUE(Find("Player")) << log.Dump();
        // The shotgun in equip slot 1, the flashlight in slot 2, the knife in slot 3, a box of
        // shells for the shotgun waiting in the loot.
        Slot("Slot1")->UpdateSlot("Shotgun", "", {}, ItemType::Shotgun, 0, nullptr, Find("Player/Camera/PumpShotgun"), 0, nullptr, nullptr);
        Slot("Slot2")->UpdateSlot("Torch", "", {}, ItemType::Flashlight, 0, nullptr, Find("Player/Camera/Flashlight"), 0, nullptr, nullptr);
        Slot("Slot3")->UpdateSlot("Knife", "", {}, ItemType::Melee, 0, nullptr, Find("Player/Camera/Knife"), 0, nullptr, nullptr);
        Slot("Loot1")->UpdateSlot("Shells", "", {}, ItemType::ShotgunAmmo, 6, nullptr, Find("Player/Camera/PumpShotgun"), 0, nullptr, nullptr);
    }
    void TearDown() override {
        engine.reset();
        Prefs::Reset();
        NVX_RaycastManager::ReadingPaper = NVX_RaycastManager::UsingSecurityCam = false;
    }
    void Run(float seconds) { engine->RunFrames(int(seconds * 64 + 0.5f), 1 / 64.f); }
    NVX_InventorySlot* Slot(const char* name) { return Find((std::string("Inventory/") + name).c_str())->GetComponent<NVX_InventorySlot>(); }
    NVX_PumpShotgun* Shotgun() { return Find("Player/Camera/PumpShotgun")->GetComponent<NVX_PumpShotgun>(); }
    NVX_Flashlight* Torch() { return Find("Player/Camera/Flashlight")->GetComponent<NVX_Flashlight>(); }
    void Die() {
        GameObject* player = Find("Player");
        ASSERT_TRUE(player);
        player->GetComponent<NVX_PlayerHealth>()->TakeDamage(1000);
        gc->GameDidFailed();
        Run(0.1f);
        ASSERT_TRUE(Find("Player"));
        ASSERT_NE(Find("Player"), player);
    }
};

TEST_F(Carried, TheFirstDayStartsWithTheControllersValuesNotTheConfiguredOnes) {
    EXPECT_EQ(Shotgun()->ammoLeft, 4);
    EXPECT_EQ(Shotgun()->currentAmmo, 2) << "over the shotgun's own start, which fills the tube";
    EXPECT_FLOAT_EQ(Torch()->currentHealth, 90);
}

TEST_F(Carried, ThreeLoadedAndSevenInReserveAtADeathAreThreeAndSevenTheNextDay) {
    Shotgun()->currentAmmo = 3;
    Shotgun()->ammoLeft = 7;
    Torch()->currentHealth = 40;
    Torch()->hasFlashlight = true;
    Run(1 / 64.f);
    Die();
    EXPECT_EQ(gc->CurrentDayCount, 2);
    EXPECT_EQ(Shotgun()->currentAmmo, 3);
    EXPECT_EQ(Shotgun()->ammoLeft, 7);
    EXPECT_FLOAT_EQ(Torch()->currentHealth, 40);
    EXPECT_TRUE(Torch()->hasFlashlight) << "the flashlight he had is still his";
}

// The carriers hand their values back at every frame's end to the controller they bound at the
// start: a day in which nothing happens, the first or the next, searches the scene in no frame.
TEST_F(Carried, AQuietDaySearchesTheSceneInNoFrame) {
    for (int day = 1; day <= 2; ++day) {
        SCOPED_TRACE(day);
        if (day == 2) Die();
        Run(0.5f);
        NVX_PumpShotgun* gun = Shotgun();
        const size_t searches = engine->scene().searches();
        gun->ammoLeft = 11;
        Run(1);
        EXPECT_EQ(engine->scene().searches(), searches);
        EXPECT_EQ(gc->LastShotgunBulletsCount, 11) << "still handed back";
    }
}

// Equip slots of every kind and ammunition waiting in the loot point at the new day's objects:
// what the player held is what the next day's player holds.
TEST_F(Carried, EquipAndLootSlotsPointAtTheNewDaysObjects) {
    Die();
    GameObject* player = Find("Player");
    for (auto [slot, object] : {std::pair{"Slot1", "PumpShotgun"}, std::pair{"Slot2", "Flashlight"},
                                std::pair{"Slot3", "Knife"}, std::pair{"Loot1", "PumpShotgun"}}) {
        GameObject* target = Slot(slot)->WeaponTarget.get();
        ASSERT_TRUE(target) << slot;
        EXPECT_EQ(target->name(), object) << slot;
        EXPECT_TRUE(target->transform().IsChildOf(&player->transform())) << slot;
    }
    const int before = Shotgun()->ammoLeft;
    Slot("Slot1")->AddAmmo(Slot("Loot1")->AmmosQuantity);
    EXPECT_EQ(Shotgun()->ammoLeft, before + 6) << "the shells feed the new day's shotgun";
}

// A death while reading a note or at a monitor leaves the flags set by the literal rules, and
// the next player's weapon keys would be dead all day.
TEST_F(Carried, ADeathWhileReadingOrAtAMonitorLeavesTheNextPlayersKeysAlive) {
    for (bool* flag : {&NVX_RaycastManager::ReadingPaper, &NVX_RaycastManager::UsingSecurityCam}) {
        *flag = true;
        Die();
        EXPECT_FALSE(*flag);
        Input::Script().Key(KeyCode::Alpha1, true);
        Run(1 / 64.f);
        Input::Script().Key(KeyCode::Alpha1, false);
        Run(0.5f);
        EXPECT_EQ(Find("Player")->GetComponent<NVX_WeaponsManager>()->activeItemSlot, 1) << log.Dump();
    }
}

}  // namespace
