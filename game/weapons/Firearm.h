#pragma once
// What the fire weapon and the pump shotgun have in common as behaviours: the fields of the same
// name and meaning (ballistics, aim, recoil, crosshair, attachments, muzzle effects, the HUD and
// the player's parts), binding them, the HUD's steps, the aim movement, a bullet's ray, the muzzle
// effects, the empty click, the attachment toggle and the crosshair. Each weapon keeps its own
// sounds, clips, fire rules and reload. Not a behaviour of its own.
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

class Firearm : public eng::Behaviour, public HeldWeapon {
public:
    FireWeapon_Bulletmarks Bulletmarks;
    FireWeapon_AccuracySettings AccuracySettings;
    std::string WeaponName;
    int layerMask = eng::layers::kDefaultRaycastLayers;
    int damage = 50;
    float fireRate = 0.1f;
    float range = 250;
    float force = 200;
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
    eng::Ref<eng::Light> muzzleLight;
    eng::TemplateRef muzzleObject, smokeObject;
    eng::Ref<eng::GameObject> muzzlePosition, smokePosition;
    eng::Ref<eng::ParticleEmitter> shellEjection;
    bool reloading = false;
    bool playing = false;
    bool isFiring = false;
    int m_LastFrameShot = -10;
    eng::Ref<FirstPersonController> PlayerController;
    eng::Ref<eng::CharacterController> fpscontroller;
    eng::Ref<eng::Camera> mainCamera;
    bool selected = false;
    eng::Ref<NVX_Hiding> playerHiding;
    eng::Ref<NVX_UsableItemId> usableitemscript;
    eng::Ref<FirstPersonController> fpc;
    eng::Ref<NVX_MouseZoom> mousezoom;

    void AlertAllDueToSound();
    void EmitSmoke();
    void EmitMuzzle();

    // Binds the fields from kickGO to withSilencer, which both weapons declare in this order.
    template <class W>
    static void BindKickToSilencer(eng::ClassBuilder<W>& c) {
        c.field("kickGO", &W::kickGO)
            .field("kickUp", &W::kickUp)
            .field("kickSideways", &W::kickSideways)
            .field("crosshairFirstModeHorizontal", &W::crosshairFirstModeHorizontal)
            .field("crosshairFirstModeVertical", &W::crosshairFirstModeVertical)
            .field("adjustMaxCroshairSize", &W::adjustMaxCroshairSize)
            .field("hasLaser", &W::hasLaser)
            .field("usingLaser", &W::usingLaser)
            .field("laserObj", &W::laserObj)
            .field("hasTacticalLight", &W::hasTacticalLight)
            .field("usingTacticalLight", &W::usingTacticalLight)
            .field("tacticallightObj", &W::tacticallightObj)
            .field("withSilencer", &W::withSilencer);
    }

protected:
    // The player's parts, the cameras (the weapons camera, the main one without it) and the
    // first controller and zoom of the scene.
    void BindPlayer(eng::Ref<eng::Camera>& weaponsCamera);
    // The HUD texts "ammoCount", "fireMode", "weaponName" and the HUD "FiregunHUD", unless set.
    void BindHud();
    void FadeHud(bool in);
    // The weapon's name, and the ammunition text red at `capacity` ÷ 2.5 or fewer loaded; with a
    // `mode`, also "loaded / reserve" and the mode's name.
    void WriteHud(int loaded, int capacity, int reserve, const char* mode);
    bool PlayerHiding() const;
    bool PlayerOnLadder() const;
    bool PlayerRunning() const;
    // The inaccuracy's bounds for the aim or the hip, and the zoom in or out with them.
    void AimBounds();
    // One frame of the aim movement toward the aim or the hip: +1 the frame the aim starts, -1
    // the frame it ends, 0 otherwise.
    int AimMove(bool wants);
    // One bullet or pellet along the spread, from the holder, through the hit table.
    void CastBullet(const eng::Camera* weaponsCamera, bool clownBleeds);
    // After all per-frame updates: the muzzle light, flash, smoke and shell of a shot this frame.
    void MuzzleEffects(bool suppressed);
    // The four arms, unless the view is taken, the gun is not ready or the player is on a ladder.
    bool CrosshairAllowed() const;
    void DrawCrosshair();
    void PlaySource(eng::AudioSource* source, const eng::AudioClipRef& clip);
    static float LengthOf(const eng::ClipPlayer* player, const std::string& name);   // 0 without the clip
    // A locomotion clip cross-faded in over 0.3 s and looping; any clip cross-faded in.
    static void LoopClip(eng::ClipPlayer* anim, const std::string& clip);
    static void FadeClip(eng::ClipPlayer* anim, const std::string& clip, float seconds);
    // The empty click, at most once per 0.2 s.
    eng::Sequence OutOfAmmo(eng::Ref<eng::AudioSource> source, eng::AudioClipRef click);
    // The switch clip, then the laser or the tactical light toggled.
    eng::Sequence AttachmentToggle(std::string attachment, eng::Ref<eng::ClipPlayer> anim, std::string switchClip,
                                   bool rewind, bool& state_Switch, eng::Ref<eng::AudioSource> source,
                                   eng::AudioClipRef sound);
};
