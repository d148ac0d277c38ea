#pragma once
// What the player holds in his hands. Keys 1, 2 and 3 (and "DrawSlot1") hand over between the
// weapon objects of the inventory's three equip slots: the weapon in hand goes away, a
// flashlight in use goes away, the chosen weapon is drawn, and only after its draw time is it
// the active one. It also shows the hit marker when a weapon reports a hit, switches the
// tilt-shift blur while aiming or examining, and publishes usingGun, aiming, usingItem,
// reloadingGun and switching for the interaction ray and the zoom.
#include "engine/audio/AudioSource.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/NVX_UsableItemId.h"

class NVX_InventoryManager;

class NVX_WeaponsManager : public eng::Behaviour {
    ENG_CLASS(NVX_WeaponsManager, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> itemSlot1, itemSlot2, itemSlot3;   // the equip slots' weapon objects
    int activeItemSlot = 0;                                       // 1..3, 0: empty hands
    eng::Ref<eng::GameObject> activeSlot;
    usableItemType activeItemType = usableItemType::None;
    bool usingItem = false;
    eng::TextureRef hitmarker;
    float alphaHit = 0;
    eng::AudioClipRef hitSound;
    bool switching = false;
    int switchFrom = 0;
    bool usingGun = false;
    bool reloadingGun = false;
    bool aiming = false;
    eng::Ref<eng::GameObject> Player;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<NVX_InventoryManager> inventoryManager;

    void GetPlayer();
    void ResetItem(bool isActive, eng::GameObject* slot, int slotNumber, usableItemType slotType);
    void undraw(int changeTo);
    void HitMarker();
    float CheckFlashLight();
    void drawFlashlight(eng::GameObject* slot);
    void drawFiregun(eng::GameObject* slot);
    void drawShotgun(eng::GameObject* slot);
    void drawMelee(eng::GameObject* slot);

    // The weapon object of equip slot 1..3, none for anything else.
    eng::GameObject* SlotObject(int n) const;
    // The tilt-shift blur it switches (the first depth blur below the player), if any.
    eng::ImageEffect* tiltShift() const { return tiltShift_.get(); }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    eng::Sequence undrawItem(int changeTo);
    eng::Sequence drawItem(int changeTo);
    eng::Sequence DrawCrosshair();
    void BindTiltShift();
    eng::Ref<eng::ImageEffect> tiltShift_;
};
