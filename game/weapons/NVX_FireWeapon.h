#pragma once
// A hand-held firearm. Each bullet is one ray from the weapon holder along the weapon's forward,
// spread by the current inaccuracy; the hit table delivers damage by message. Two fire modes
// (single, automatic or burst) switched with P, magazines and a reload, aiming down the sights
// (a zoom or a sniper scope), laser and tactical light, recoil, muzzle effects, bullet marks, the
// gun HUD and a four-armed crosshair that opens with the inaccuracy. Every shot that leaves a
// bullet in the magazine alerts the clown.
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "game/weapons/Firearm.h"

enum class fireMode : int { NONE = 0, SEMI = 1, AUTO = 2, BURST = 3 };
enum class Ammo : int { Magazines = 0, Bullets = 1 };
enum class Aim : int { Simple = 0, Sniper = 1 };

struct FireWeapon_Sounds {
    eng::Ref<eng::AudioSource> aSource;
    eng::AudioClipRef soundDraw, soundPutdown, soundFire, soundReload, soundEmpty, soundSwitchMode, soundAttachment;
    static void BindRecord(eng::RecordBuilder<FireWeapon_Sounds>& r);
};

struct FireWeapon_Animations {
    eng::Ref<eng::ClipPlayer> weaponAnim;
    bool state_Walk = false, state_Run = false, state_Idle = false, state_Draw = false, state_Undraw = false,
         state_Reload = false, state_Switch = false, state_WalkEmpty = false, state_RunEmpty = false,
         state_IdleEmpty = false, state_DrawEmpty = false, state_UndrawEmpty = false, state_ReloadEmpty = false;
    std::string anim_Walk = "Walk", anim_Run = "Run", anim_Idle = "Idle", anim_Draw = "Draw", anim_Undraw = "Undraw",
                anim_Reload = "Reload", anim_Fire = "Fire", anim_Switch = "Switch", anim_WalkEmpty = "WalkEmpty",
                anim_RunEmpty = "RunEmpty", anim_IdleEmpty = "IdleEmpty", anim_DrawEmpty = "DrawEmpty",
                anim_UndrawEmpty = "UndrawEmpty", anim_ReloadEmpty = "ReloadEmpty", anim_FireLast = "FireLast";
    static void BindRecord(eng::RecordBuilder<FireWeapon_Animations>& r);
};

class NVX_FireWeapon : public Firearm {
    ENG_CLASS(NVX_FireWeapon, eng::Behaviour)
public:
    FireWeapon_Sounds Sounds;
    FireWeapon_Animations Animations;
    fireMode firstMode = fireMode::SEMI;
    fireMode secondMode = fireMode::BURST;
    Ammo ammoMode = Ammo::Magazines;
    Aim aimMode = Aim::Simple;
    fireMode currentMode = fireMode::SEMI;
    int bulletsPerMag = 50;
    int magazines = 5;
    int bulletsLeft = 0;
    float fireRateFirstMode = 0.1f;
    float fireRateSecondMode = 0.1f;
    float zoomSpeed = 0.5f;
    int FOV = 40;
    float scopeTime = 0;
    bool inScope = false;
    eng::TextureRef scopeTexture;
    int shotsPerBurst = 3;
    float burstTime = 0.07f;
    bool useSpecialAnimations = false;
    bool canSwicthMode = true;
    bool draw = false, putdown = false;
    bool bursting = false;
    bool isSwitching = false;
    float nextFireTime = 0;
    eng::Ref<eng::Camera> wepCamera;
    bool itemActive = false;

    void DrawGun();
    void PutdownGun();
    void AddMagazines(int magazinesToAdd) { magazines += magazinesToAdd; }
    void FireSemi();
    void FireOneBullet();
    void GetPlayer();   // re-binds the player's parts

    float DrawClipLength() const override;
    float UndrawClipLength() const override;
    void PutAway() override { PutdownGun(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override;

private:
    eng::Sequence DrawWeapon();
    eng::Sequence Deselect();
    eng::Sequence Reload();
    eng::Sequence FireBurst();
    eng::Sequence FirstFireMode();
    eng::Sequence SecondFireMode();
    eng::Sequence SwitchMode(bool toFirst);
    eng::Sequence AttachmentAction(std::string attachment);
    void AimStep();
    void LeaveAim();
    void Locomotion(bool& walk, bool& idle, bool& run) const;
    void RequestClips();
    float ClipLength(const std::string& name) const;
    void PlaySource(const eng::AudioClipRef& clip);   // as the source's clip
    eng::SequenceHandle drawSeq_, switchSeq_;
};
