/*
 * Changes what the player holds through two chained sequences and publishes the state of the held
 * item. Update turns a key press into undrawItem, which starts the put-away, waits for its clip
 * and then starts drawItem; that starts the draw and, once the draw time is over, writes the
 * active slot, number and type together. Update reads these back each frame to work out the gun,
 * aiming and reload flags. switching is raised during put-away and draw and makes Update ignore
 * the keys. The hit marker runs beside this through alphaHit, which DrawCrosshair raises, Update
 * fades and OnGUI draws with.
 */
#include "game/weapons/NVX_WeaponsManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/GUI.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_InventorySlot.h"
#include "game/kit/NVX_Flashlight.h"
#include "game/kit/NVX_MeleeWeapon.h"
#include "game/kit/NVX_MouseZoom.h"
#include "game/weapons/NVX_FireWeapon.h"
#include "game/weapons/NVX_PumpShotgun.h"

using namespace eng;

namespace {
// Null both for no object and for an object without the component, so callers need a single test.
NVX_UsableItemId* ItemId(GameObject* g) { return g ? g->GetComponent<NVX_UsableItemId>() : nullptr; }
}  // namespace

void NVX_WeaponsManager::GetPlayer() {
    Player = Find("Player");
    BindTiltShift();
}

// Clears the old binding first, so that the blur of an earlier player is not kept when the search
// finds none. Without a Player the search starts at the root of the manager's own hierarchy.
void NVX_WeaponsManager::BindTiltShift() {
    tiltShift_ = nullptr;
    GameObject* p = Player.get();
    if (!p) p = transform().root()->gameObject();
    for (ImageEffect* e : p->GetComponentsInChildren<ImageEffect>(true))
        if (e->kind == ImageEffectKind::DepthBlur) {
            tiltShift_ = e;
            break;
        }
}

void NVX_WeaponsManager::OnEnable() { GetPlayer(); }

void NVX_WeaponsManager::Start() {
    GetPlayer();
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (!inventoryManager) inventoryManager = FindObjectOfType<NVX_InventoryManager>();
}

GameObject* NVX_WeaponsManager::SlotObject(int n) const {
    switch (n) {
        case 1: return itemSlot1.get();
        case 2: return itemSlot2.get();
        case 3: return itemSlot3.get();
        default: return nullptr;
    }
}

void NVX_WeaponsManager::ResetItem(bool isActive, GameObject* slot, int slotNumber, usableItemType slotType) {
    activeSlot = slot;
    activeItemSlot = slotNumber;
    usingItem = isActive;
    activeItemType = slotType;
}

// The input, switching and reload checks belong to the key handling in Update; a call from
// elsewhere starts the hand-over without them.
void NVX_WeaponsManager::undraw(int changeTo) {
    if (gameObject().activeInHierarchy()) StartSequence(undrawItem(changeTo));
}

void NVX_WeaponsManager::HitMarker() {
    if (gameObject().activeInHierarchy()) StartSequence(DrawCrosshair());
}

// Puts the light away as well as checking it. It is searched for in the scene, not in the slots,
// so one in use beside another active item is found too. The result is the time in seconds that
// drawItem has to wait, 0 when no light is in use.
float NVX_WeaponsManager::CheckFlashLight() {
    Log::Info("Checking Flash Light");
    NVX_Flashlight* light = FindObjectOfType<NVX_Flashlight>();
    if (!light || !light->usingFlashlight) return 0;
    light->PutdownFlashlight();
    return light->UndrawLenght;
}

// Like the three draw methods below, raises switching even if the slot lacks the component;
// drawItem lowers it again after the draw time.
void NVX_WeaponsManager::drawFlashlight(GameObject* slot) {
    switching = true;
    if (auto* w = slot ? slot->GetComponent<NVX_Flashlight>() : nullptr) w->DrawFlashlight();
}

void NVX_WeaponsManager::drawFiregun(GameObject* slot) {
    switching = true;
    if (auto* w = slot ? slot->GetComponent<NVX_FireWeapon>() : nullptr) w->DrawGun();
}

void NVX_WeaponsManager::drawShotgun(GameObject* slot) {
    switching = true;
    if (auto* w = slot ? slot->GetComponent<NVX_PumpShotgun>() : nullptr) w->DrawGun();
}

void NVX_WeaponsManager::drawMelee(GameObject* slot) {
    switching = true;
    if (auto* w = slot ? slot->GetComponent<NVX_MeleeWeapon>() : nullptr) w->_DrawMelee();
}

void NVX_WeaponsManager::Update() {
    const bool blocked = InteractionBlocksInput();
    // Falls by 1 per second, so a fresh marker fades in about a second. The last step can land
    // below zero, as 0.01 - 0.016 = -0.006, which OnGUI clamps.
    if (alphaHit > 0) alphaHit -= Time::deltaTime;
    usingGun = activeItemType == usableItemType::Firegun || activeItemType == usableItemType::Shotgun;

    GameObject* slot = activeSlot.get();
    switch (activeItemType) {
        case usableItemType::Firegun: {
            auto* gun = slot ? slot->GetComponent<NVX_FireWeapon>() : nullptr;
            aiming = gun && gun->aiming;
            break;
        }
        case usableItemType::Shotgun: {
            auto* gun = slot ? slot->GetComponent<NVX_PumpShotgun>() : nullptr;
            aiming = gun && gun->aiming;
            break;
        }
        case usableItemType::Flashlight: break;   // keeps its value
        default: aiming = false; break;
    }

    // While no blur is bound the search is repeated each frame, so one that appears after Start is
    // still picked up.
    if (!tiltShift_) BindTiltShift();
    if (ImageEffect* blur = tiltShift_.get()) {
        const NVX_MouseZoom* zoom = Player ? Player->GetComponentInChildren<NVX_MouseZoom>(true) : nullptr;
        const bool on = aiming || NVX_RaycastManager::ExaminingObject || (zoom && zoom->isZoomed);
        if (blur->enabled() != on) blur->SetEnabled(on);
    }

    // Copied anew each frame, so a change of equipment in the inventory reaches SlotObject before
    // the keys are read below. An empty inventory slot gives null.
    if (NVX_InventoryManager* inv = inventoryManager.get()) {
        auto target = [](const Ref<NVX_InventorySlot>& s) { return s ? s->WeaponTarget.get() : nullptr; };
        itemSlot1 = target(inv->itemSlot1);
        itemSlot2 = target(inv->itemSlot2);
        itemSlot3 = target(inv->itemSlot3);
    }

    // With nothing in hand nothing reloads: a gun put away during its reload must not leave the
    // keys dead for the rest of the day.
    if (NVX_UsableItemId* id = ItemId(activeSlot.get())) {
        usingItem = id->itemActive;
        reloadingGun = id->reloading;
    } else {
        reloadingGun = false;
    }

    // Only the key handling stops here; the aiming, blur and slot upkeep above has to go on while
    // input is blocked or a weapon is changing.
    if (blocked || switching || reloadingGun) return;

    // If several keys go down in the same frame the lowest slot wins: 1 and 3 together give 1.
    int n = 0;
    if (Input::GetKeyDown(KeyCode::Alpha1) || Input::GetButtonDown("DrawSlot1")) n = 1;
    else if (Input::GetKeyDown(KeyCode::Alpha2)) n = 2;
    else if (Input::GetKeyDown(KeyCode::Alpha3)) n = 3;
    else return;
    // The key of the slot in hand, or of an empty slot, becomes 0, which means put away and draw
    // nothing. With slot 2 in hand, key 2 gives 0, and key 3 gives 3 if that slot holds a weapon,
    // otherwise 0.
    StartSequence(undrawItem(n != activeItemSlot && SlotObject(n) ? n : 0));
}

Sequence NVX_WeaponsManager::undrawItem(int changeTo) {
    switchFrom = activeItemSlot;
    // This raw pointer is used only before the wait below, during which the object could be
    // destroyed.
    GameObject* slot = activeSlot.get();
    float wait = 0;
    switch (activeItemType) {
        case usableItemType::Flashlight:
            Log::Info("undraw Draw Flash Light");
            switching = true;
            if (auto* w = slot ? slot->GetComponent<NVX_Flashlight>() : nullptr) {
                w->PutdownFlashlight();
                wait = w->UndrawClipLength();
            }
            break;
        case usableItemType::Firegun:
            switching = true;
            if (auto* w = slot ? slot->GetComponent<NVX_FireWeapon>() : nullptr) {
                w->PutdownGun();
                wait = w->UndrawClipLength();
            }
            break;
        case usableItemType::Shotgun:
            switching = true;
            if (auto* w = slot ? slot->GetComponent<NVX_PumpShotgun>() : nullptr) {
                w->PutdownGun();
                wait = w->UndrawClipLength();
            }
            break;
        case usableItemType::Melee:
            switching = true;
            if (auto* w = slot ? slot->GetComponent<NVX_MeleeWeapon>() : nullptr) {
                w->_UndrawMelee();
                wait = w->UndrawClipLength();
            }
            break;
        // Empty hands have no clip to wait for and no active fields to clear, so the draw starts
        // at once. switching stays raised until drawItem lowers it.
        case usableItemType::None:
            switching = true;
            StartSequence(drawItem(changeTo));
            co_return;
    }
    co_await WaitSeconds(wait);
    switching = false;
    StartSequence(drawItem(changeTo));
    // drawItem writes these fields at its end, after its waits, so clearing them here leaves the
    // hands empty during the draw.
    activeSlot = nullptr;
    usingItem = false;
    activeItemSlot = 0;
    activeItemType = usableItemType::None;
}

Sequence NVX_WeaponsManager::drawItem(int changeTo) {
    // The light is told to go away before the wait begins, and this comes before the test for 0,
    // so putting everything away covers the light too.
    co_await WaitSeconds(CheckFlashLight());
    if (changeTo == 0) {
        switching = false;
        co_return;
    }
    if (changeTo < 1 || changeTo > 3) co_return;
    GameObject* s = SlotObject(changeTo);
    NVX_UsableItemId* id = ItemId(s);
    const usableItemType kind = id ? id->itemType : usableItemType::None;
    switch (kind) {
        case usableItemType::Flashlight:
            if (changeTo == 1) {
                Log::Info("Draw Flash Light");
                drawFlashlight(s);
            }
            break;
        case usableItemType::Firegun: drawFiregun(s); break;
        case usableItemType::Shotgun: drawShotgun(s); break;
        case usableItemType::Melee: drawMelee(s); break;
        case usableItemType::None:
            switching = false;
            co_return;
    }
    // id cannot be null here: a null id gives the kind None, which has returned above.
    co_await WaitSeconds(id->drawTime);
    // The slot is looked up again instead of reusing s, since Update may have copied a different
    // object into it during the wait.
    activeSlot = SlotObject(changeTo);
    usingItem = true;
    activeItemSlot = changeTo;
    activeItemType = kind;
    switching = false;
}

// Waits 0.05 s, then sets full opacity; a further hit during the fade starts it over. The marker
// shows even if the sound or its source is missing.
Sequence NVX_WeaponsManager::DrawCrosshair() {
    co_await WaitSeconds(0.05f);
    alphaHit = 1;
    if (AudioSource* src = audioSource.get(); src && hitSound) src->PlayOneShot(hitSound, 0.2f);
}

void NVX_WeaponsManager::OnGUI() {
    // The tint is put back afterwards so that it does not dim what others draw in the pass.
    const Color before = GUI::color;
    GUI::color = Color(1, 1, 1, std::max(0.0f, alphaHit));
    // Half the 32 pixel size is taken off the screen centre: at 1920 x 1080 the corner lies at
    // 944, 524 and the marker spans 944 to 976 across.
    GUI::DrawTexture(Rect{float(Screen::width / 2 - 16), float(Screen::height / 2 - 16), 32, 32}, hitmarker);
    GUI::color = before;
}

ENG_REGISTER(NVX_WeaponsManager)
void NVX_WeaponsManager::Bind(ClassBuilder<NVX_WeaponsManager>& c) {
    // tiltShift_ is left out because BindTiltShift finds it at run time.
    c.field("itemSlot1", &NVX_WeaponsManager::itemSlot1)
        .field("itemSlot2", &NVX_WeaponsManager::itemSlot2)
        .field("itemSlot3", &NVX_WeaponsManager::itemSlot3)
        .field("activeItemSlot", &NVX_WeaponsManager::activeItemSlot)
        .field("activeSlot", &NVX_WeaponsManager::activeSlot)
        .field("activeItemType", &NVX_WeaponsManager::activeItemType)
        .field("usingItem", &NVX_WeaponsManager::usingItem)
        .field("hitmarker", &NVX_WeaponsManager::hitmarker)
        .field("alphaHit", &NVX_WeaponsManager::alphaHit)
        .field("hitSound", &NVX_WeaponsManager::hitSound)
        .field("switching", &NVX_WeaponsManager::switching)
        .field("switchFrom", &NVX_WeaponsManager::switchFrom)
        .field("usingGun", &NVX_WeaponsManager::usingGun)
        .field("reloadingGun", &NVX_WeaponsManager::reloadingGun)
        .field("aiming", &NVX_WeaponsManager::aiming)
        .field("Player", &NVX_WeaponsManager::Player)
        .field("audioSource", &NVX_WeaponsManager::audioSource)
        .field("inventoryManager", &NVX_WeaponsManager::inventoryManager)
        .op("GetPlayer", &NVX_WeaponsManager::GetPlayer)
        .op("undraw", &NVX_WeaponsManager::undraw)
        .op("HitMarker", &NVX_WeaponsManager::HitMarker)
        .op("CheckFlashLight", &NVX_WeaponsManager::CheckFlashLight)
        .op("drawFlashlight", &NVX_WeaponsManager::drawFlashlight)
        .op("drawFiregun", &NVX_WeaponsManager::drawFiregun)
        .op("drawShotgun", &NVX_WeaponsManager::drawShotgun)
        .op("drawMelee", &NVX_WeaponsManager::drawMelee);
}
