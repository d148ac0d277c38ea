#pragma once
// The pump-action shotgun. One trigger press fires one shell of pelletsPerShot pellets, each a
// ray with its own spread and the full damage; shells go into the tube one at a time; the aim is
// the simple zoom; and every shot alerts the clown before it is fired. Ballistics, hit table,
// marks, crosshair and muzzle effects are the fire weapon's.
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "game/weapons/Firearm.h"

struct PumpShotgun_Animations {
    eng::Ref<eng::ClipPlayer> shotgunAnims;
    bool state_Walk = false, state_Run = false, state_Idle = false, state_Draw = false, state_Undraw = false,
         state_Switch = false, state_ReloadStart = false, state_Insert = false, state_ReloadEnd = false;
    std::string anim_Walk = "Walk", anim_Run = "Run", anim_Idle = "Idle", anim_Draw = "Draw", anim_Undraw = "Undraw",
                anim_Fire = "Fire", anim_ReloadStart = "ReloadStart", anim_Insert = "Insert",
                anim_ReloadEnd = "ReloadEnd", anim_Switch = "Switch";
    static void BindRecord(eng::RecordBuilder<PumpShotgun_Animations>& r);
};

struct PumpShotgun_Sounds {
    eng::Ref<eng::AudioSource> aSource;
    eng::AudioClipRef soundDraw, soundPutdown, soundFire, soundStartReload, soundInsert, soundEndReload, soundEmpty,
        soundAttachment;
    static void BindRecord(eng::RecordBuilder<PumpShotgun_Sounds>& r);
};

class NVX_PumpShotgun : public Firearm {
    ENG_CLASS(NVX_PumpShotgun, eng::Behaviour)
public:
    PumpShotgun_Sounds Sounds;
    PumpShotgun_Animations Animations;
    int magSize = 5;
    int currentAmmo = 0;
    int ammoLeft = 0;
    bool active = true;
    int pelletsPerShot = 10;
    float nextShotTime = 0;
    float nextReloadTime = 0;
    eng::Ref<eng::Camera> weaponCamera;
    bool IsDraw = false, IsPutdown = false;

    void DrawGun();
    void PutdownGun();
    void AddBullets(int bulletsToAdd) { ammoLeft += bulletsToAdd; }
    void FireShotgun();
    void FireOnePellet();
    void GetPlayer();

    float DrawClipLength() const override;
    float UndrawClipLength() const override;
    void PutAway() override { PutdownGun(); }

    // True from Start on: the carrier may set the ammunition afterwards and it stays.
    bool ammunitionReady() const { return ammoReady_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override;

private:
    eng::Sequence DrawWeapon();
    eng::Sequence Deselect();
    eng::Sequence ReloadShotgun();
    eng::Sequence fireAnimation();
    eng::Sequence AttachmentAction(std::string attachment);
    void AimStep();
    void RequestClips();
    float ClipLength(const std::string& name) const;
    void PlayOnce(const eng::AudioClipRef& clip);
    eng::SequenceHandle drawSeq_, reloadSeq_;
    bool ammoReady_ = false;
};
