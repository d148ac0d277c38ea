#pragma once
// A hand-held firearm. Each bullet is one ray from the weapon holder along the weapon's forward,
// spread by the current inaccuracy; the hit table delivers damage by message. Two fire modes
// (single, automatic or burst) switched with P, magazines and a reload, aiming down the sights
// (a zoom or a sniper scope), laser and tactical light, recoil, muzzle effects, bullet marks, the
// gun HUD and a four-armed crosshair that opens with the inaccuracy. Every shot that leaves a
// bullet in the magazine alerts the clown.
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "game/kit/HeldWeapon.h"
#include "game/weapons/GunShot.h"

class FirstPersonController;
class NVX_Hiding;
class NVX_UsableItemId;
class NVX_MouseZoom;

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

class NVX_FireWeapon : public eng::Behaviour, public HeldWeapon {
    ENG_CLASS(NVX_FireWeapon, eng::Behaviour)
public:
    FireWeapon_Sounds Sounds;
    FireWeapon_Bulletmarks Bulletmarks;
    FireWeapon_AccuracySettings AccuracySettings;
    FireWeapon_Animations Animations;
    fireMode firstMode = fireMode::SEMI;
    fireMode secondMode = fireMode::BURST;
    Ammo ammoMode = Ammo::Magazines;
    Aim aimMode = Aim::Simple;
    fireMode currentMode = fireMode::SEMI;
    eng::Ref<eng::GameObject> mainGunHud;
    eng::Ref<eng::Text> text_ammoCount, text_gunName, text_fireMode;
    std::string WeaponName;
    int layerMask = eng::layers::kDefaultRaycastLayers;
    int damage = 50;
    int bulletsPerMag = 50;
    int magazines = 5;
    int bulletsLeft = 0;
    float fireRate = 0.1f;
    float fireRateFirstMode = 0.1f;
    float fireRateSecondMode = 0.1f;
    float range = 250;
    float force = 200;
    float triggerTime = 0.05f;
    eng::Vec3 aimPosition{0};
    bool aiming = false;
    eng::Vec3 curVect{0};
    eng::Vec3 hipPosition{0};
    float aimSpeed = 0.25f;
    float zoomSpeed = 0.5f;
    int FOV = 40;
    float scopeTime = 0;
    bool inScope = false;
    eng::TextureRef scopeTexture;
    int shotsPerBurst = 3;
    float burstTime = 0.07f;
    eng::Ref<eng::GameObject> kickGO;
    float kickUp = 0.5f;
    float kickSideways = 0.5f;
    eng::TextureRef crosshairFirstModeHorizontal, crosshairFirstModeVertical;
    float adjustMaxCroshairSize = 6;
    bool hasLaser = false, usingLaser = false;
    eng::RefList<eng::GameObject> laserObj;
    bool hasTacticalLight = false, usingTacticalLight = false;
    eng::RefList<eng::GameObject> tacticallightObj;
    bool withSilencer = false;
    eng::Ref<eng::Light> muzzleLight;
    eng::TemplateRef muzzleObject, smokeObject;
    eng::Ref<eng::GameObject> muzzlePosition, smokePosition;
    eng::Ref<eng::ParticleEmitter> shellEjection;
    bool useSpecialAnimations = false;
    bool reloading = false;
    bool canSwicthMode = true;
    bool draw = false, putdown = false;
    bool playing = false;
    bool isFiring = false;
    bool bursting = false;
    bool isSwitching = false;
    int m_LastFrameShot = -10;
    float nextFireTime = 0;
    eng::Ref<FirstPersonController> PlayerController;
    eng::Ref<eng::CharacterController> fpscontroller;
    eng::Ref<eng::Camera> mainCamera, wepCamera;
    bool selected = false;
    bool itemActive = false;
    eng::Ref<NVX_Hiding> playerHiding;
    eng::Ref<NVX_UsableItemId> usableitemscript;
    eng::Ref<FirstPersonController> fpc;
    eng::Ref<NVX_MouseZoom> mousezoom;

    void DrawGun();
    void PutdownGun();
    void AddMagazines(int magazinesToAdd) { magazines += magazinesToAdd; }
    void AlertAllDueToSound();
    void FireSemi();
    void FireOneBullet();
    void EmitSmoke();
    void EmitMuzzle();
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
    eng::Sequence OutOfAmmo();
    eng::Sequence FireBurst();
    eng::Sequence FirstFireMode();
    eng::Sequence SecondFireMode();
    eng::Sequence AttachmentAction(std::string attachment);
    void AimStep();
    void LeaveAim();
    void Locomotion(bool& walk, bool& idle, bool& run) const;
    void RequestClips();
    float ClipLength(const std::string& name) const;
    void PlaySource(const eng::AudioClipRef& clip);   // as the source's clip
    eng::SequenceHandle drawSeq_, switchSeq_;
};
