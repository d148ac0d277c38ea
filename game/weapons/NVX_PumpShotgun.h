#pragma once
// The pump-action shotgun. One trigger press fires one shell of pelletsPerShot pellets, each a
// ray with its own spread and the full damage; shells go into the tube one at a time; the aim is
// the simple zoom; and every shot alerts the clown before it is fired. Ballistics, hit table,
// marks, crosshair and muzzle effects are the fire weapon's.
#include <string>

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

class NVX_PumpShotgun : public eng::Behaviour, public HeldWeapon {
    ENG_CLASS(NVX_PumpShotgun, eng::Behaviour)
public:
    PumpShotgun_Sounds Sounds;
    PumpShotgun_Bulletmarks Bulletmarks;
    PumpShotgun_AccuracySettings AccuracySettings;
    PumpShotgun_Animations Animations;
    std::string WeaponName;
    int layerMask = eng::layers::kDefaultRaycastLayers;
    int damage = 50;
    float fireRate = 0.1f;
    int magSize = 5;
    int currentAmmo = 0;
    int ammoLeft = 0;
    bool active = true;
    float range = 250;
    float force = 200;
    int pelletsPerShot = 10;
    float nextShotTime = 0;
    float nextReloadTime = 0;
    float triggerTime = 0.05f;
    eng::Ref<eng::GameObject> mainGunHud;
    eng::Ref<eng::Text> text_ammoCount, text_gunName, text_fireMode;
    eng::Vec3 aimPosition{0}, hipPosition{0};
    bool aiming = false;
    eng::Vec3 curVect{0};
    float aimSpeed = 0.25f;
    eng::Ref<eng::GameObject> kickGO;
    float kickUp = 0.5f, kickSideways = 0.5f;
    eng::TextureRef crosshairFirstModeHorizontal, crosshairFirstModeVertical;
    float adjustMaxCroshairSize = 6;
    bool hasLaser = false, usingLaser = false;
    eng::RefList<eng::GameObject> laserObj;
    bool hasTacticalLight = false, usingTacticalLight = false;
    eng::RefList<eng::GameObject> tacticallightObj;
    bool withSilencer = false;
    eng::Ref<eng::CharacterController> fpscontroller;
    eng::Ref<eng::Camera> mainCamera, weaponCamera;
    bool selected = false;
    eng::Ref<eng::Light> muzzleLight;
    eng::TemplateRef muzzleObject, smokeObject;
    eng::Ref<eng::GameObject> muzzlePosition, smokePosition;
    eng::Ref<eng::ParticleEmitter> shellEjection;
    bool reloading = false;
    bool IsDraw = false, IsPutdown = false;
    bool playing = false;
    bool isFiring = false;
    int m_LastFrameShot = -10;
    eng::Ref<NVX_Hiding> playerHiding;
    eng::Ref<FirstPersonController> PlayerController;
    eng::Ref<NVX_UsableItemId> usableitemscript;
    eng::Ref<FirstPersonController> fpc;
    eng::Ref<NVX_MouseZoom> mousezoom;

    void DrawGun();
    void PutdownGun();
    void AddBullets(int bulletsToAdd) { ammoLeft += bulletsToAdd; }
    void AlertAllDueToSound();
    void FireShotgun();
    void FireOnePellet();
    void EmitSmoke();
    void EmitMuzzle();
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
    eng::Sequence OutOfAmmo();
    eng::Sequence AttachmentAction(std::string attachment);
    void AimStep();
    void RequestClips();
    float ClipLength(const std::string& name) const;
    void PlayOnce(const eng::AudioClipRef& clip);
    void PlaySource(const eng::AudioClipRef& clip);
    eng::SequenceHandle drawSeq_, reloadSeq_;
    bool ammoReady_ = false;
};
