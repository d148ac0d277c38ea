/*
 * Runs weapon tests on a real engine in fixed time steps with scripted input. A fixture's SetUp
 * loads its scene through Load, looks up the components, adds clips to the models' players and
 * then runs a first frame; the clips have to be in place by then because the scene text holds none
 * and the weapons take their timings from them. After that a test alternates input and frames
 * through Tap, Key and Run and reads the components' public state. The blocking flags are static
 * and shared by all tests, so they are cleared on loading and again on teardown.
 */
#pragma once
// The weapons' tests' fixtures: `Stage`, an engine with a scene of the test's own, the input and
// frame helpers and the game's blocking flags cleared around each test; and `World`, its small
// scene for the guns: the inventory's three equip slots, a player whose camera holds a pump
// shotgun (slot 1), a pistol (slot 2) and a flashlight, each with clip players of known clip
// lengths, a wall 10 units ahead, and a clown standing in front of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/InteractionFlags.h"
#include "game/kit/NVX_Flashlight.h"
#include "game/weapons/NVX_FireWeapon.h"
#include "game/weapons/NVX_PumpShotgun.h"
#include "game/weapons/NVX_WeaponsManager.h"

namespace weapontest {

// A power of two is exact in binary floating point, so adding up frames gathers no rounding error
// and 0.5 s is exactly 32 frames.
constexpr float kDt = 1 / 64.f;
// Clip lengths of every weapon model.
constexpr float kDraw = 0.5f, kUndraw = 0.25f, kFire = 0.2f, kReload = 1.0f, kSwitch = 0.3f;
// The shotgun's reload is split into three clips, while the pistol has the single Reload.
constexpr float kReloadStart = 0.4f, kInsert = 0.5f, kReloadEnd = 0.5f;

// Depths matter for the shots: the clown is 1 deep at z 6, so his face is at 5.5, and the wall's
// is at 9.5 behind him. Slot3 is left empty for the test of an empty slot's key. The models start
// inactive and their players do not start by themselves, so what plays was started by a weapon.
inline const char* kScene = R"(
objects:
  - name: Inventory
    components:
      - NVX_InventoryManager: {itemSlot1: Inventory/Slot1, itemSlot2: Inventory/Slot2, itemSlot3: Inventory/Slot3}
    children:
      - name: Slot1
        components:
          - NVX_InventorySlot: {itemName: PumpShotgun, itemType: Shotgun, Empty: false, WeaponTarget: Player/Camera/PumpShotgun}
      - name: Slot2
        components:
          - NVX_InventorySlot: {itemName: Pistol, itemType: Firegun, Empty: false, WeaponTarget: Player/Camera/Pistol}
      - name: Slot3
        components:
          - NVX_InventorySlot: {}
  - name: Player
    tag: Player
    components:
      - AudioSource: {playOnAwake: false}
      - NVX_WeaponsManager: {}
      - NVX_MouseZoom: {}
    children:
      - name: Camera
        tag: MainCamera
        components:
          - Camera: {fieldOfView: 60}
          - ImageEffect: {kind: DepthBlur, enabled: false}
        children:
          - name: PumpShotgun
            components:
              - NVX_UsableItemId: {itemType: Shotgun}
              - NVX_PumpShotgun:
                  Animations: {shotgunAnims: Player/Camera/PumpShotgun/Model}
                  damage: 25
                  magSize: 5
                  ammoLeft: 10
            children:
              - name: Model
                active: false
                components:
                  - ClipPlayer: {playAutomatically: false}
          - name: Pistol
            components:
              - NVX_UsableItemId: {itemType: Firegun}
              - NVX_FireWeapon:
                  Animations: {weaponAnim: Player/Camera/Pistol/Model}
                  bulletsPerMag: 12
                  magazines: 3
                  firstMode: SEMI
                  secondMode: AUTO
                  fireRateFirstMode: 0.1
                  fireRateSecondMode: 0.1
            children:
              - name: Model
                active: false
                components:
                  - ClipPlayer: {playAutomatically: false}
          - name: Flashlight
            components:
              - NVX_Flashlight: {hasFlashlight: true, UndrawLenght: 0.5, DrawLenght: 0.6}
  - name: ClownEnemy
    position: [0, 0, 6]
    scale: [3, 3, 1]
    components:
      - BoxCollider: {}
      - ScaryClownAI: {Health: 1000, isAllowedPlayerFollowAttack: false}
  - name: Wall
    tag: Concrete
    position: [0, 0, 10]
    scale: [20, 20, 1]
    components:
      - BoxCollider: {}
)";

// A clip here is just a name and a length with no curves, which is enough for code that waits for
// a clip to end. The names must match those the weapon plays.
inline void AddClips(eng::ClipPlayer* p, std::initializer_list<std::pair<const char*, float>> clips) {
    for (auto [name, length] : clips) {
        auto c = std::make_shared<eng::AnimationClip>();
        c->length = length;
        p->AddClip(c, name);
    }
}

inline void ClearFlags() {
    NVX_RaycastManager::ExaminingObject = NVX_RaycastManager::ReadingPaper = NVX_RaycastManager::UsingSecurityCam = false;
    NVX_PauseManager::GamePaused = false;
    NVX_InventoryManager::inventoryOpen = false;
}

// The log is declared before the engine, so it is built first and destroyed last and can catch
// messages from the engine's whole life.
struct Stage : ::testing::Test {
    eng::LogCapture log;
    eng::Engine engine;

    // Call with ASSERT_NO_FATAL_FAILURE.
    void Load(const char* scene, const char* name) {
        // Cleared before the scene is built, so that no component starts up under a flag left by
        // an earlier test.
        ClearFlags();
        // A failed ASSERT returns from Load alone. Without the wrapper, the caller would go on to
        // look up objects that do not exist.
        ASSERT_TRUE(engine.LoadSceneFromText(scene, name)) << log.Dump();
    }
    void TearDown() override { ClearFlags(); }

    void Frame() { engine.Frame(kDt); }
    // Rounds to the nearest frame: 0.3 s is 19.2 frames and runs 19. Checks close to a deadline
    // therefore need a margin of a frame or more.
    void Run(float seconds) { engine.RunFrames(int(seconds / kDt + 0.5f), kDt); }
    // The press is queued and then takes effect in the one frame run here, so a test can check its
    // result straight after the call.
    void Tap(const char* button) {
        eng::Input::Script().Tap(button);
        Frame();
    }
    // The key is down for exactly one frame. Its release is set after that frame, so the game sees
    // it in the next one.
    void Key(eng::KeyCode k) {
        eng::Input::Script().Key(k, true);
        Frame();
        eng::Input::Script().Key(k, false);
    }
};

struct World : Stage {
    NVX_WeaponsManager* hands = nullptr;
    NVX_PumpShotgun* shotgun = nullptr;
    NVX_FireWeapon* pistol = nullptr;
    NVX_Flashlight* torch = nullptr;
    ScaryClownAI* clown = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load(kScene, "Weapons"));
        hands = eng::Find("Player")->GetComponent<NVX_WeaponsManager>();
        shotgun = eng::Find("Player/Camera/PumpShotgun")->GetComponent<NVX_PumpShotgun>();
        pistol = eng::Find("Player/Camera/Pistol")->GetComponent<NVX_FireWeapon>();
        torch = eng::Find("Player/Camera/Flashlight")->GetComponent<NVX_Flashlight>();
        clown = eng::Find("ClownEnemy")->GetComponent<ScaryClownAI>();
        // The clips must be added before the frame at the end of SetUp; the shotgun's drawTime,
        // for one, is measured from its Draw clip.
        AddClips(shotgun->Animations.shotgunAnims.get(), {{"Draw", kDraw}, {"Undraw", kUndraw}, {"Fire", kFire},
                                                          {"ReloadStart", kReloadStart}, {"Insert", kInsert},
                                                          {"ReloadEnd", kReloadEnd}, {"Idle", 1}});
        AddClips(pistol->Animations.weaponAnim.get(), {{"Draw", kDraw}, {"Undraw", kUndraw}, {"Fire", kFire},
                                                       {"Reload", kReload}, {"Switch", kSwitch}, {"Idle", 1}});
        Frame();
    }
    // Slot `n` in hand and ready.
    void Hold(int n) {
        // Any number other than 1 or 2 presses the third key. The slot must be filled and not
        // already in hand, since its own key would put it away and the check below would fail.
        Key(n == 1 ? eng::KeyCode::Alpha1 : n == 2 ? eng::KeyCode::Alpha2 : eng::KeyCode::Alpha3);
        // Long enough for the slowest case, another weapon put away first: 0.25 + 0.5 + 0.2 = 0.95
        // s. From empty hands it just waits longer.
        Run(kUndraw + kDraw + 0.2f);
        ASSERT_EQ(hands->activeItemSlot, n) << log.Dump();
    }
    // Counts from the start of the log, so compare values taken before and after an action.
    int Alerts() const { return log.Count("Alerting Sounds"); }
};

}  // namespace weapontest
