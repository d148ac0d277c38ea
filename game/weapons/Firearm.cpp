/*
 * Holds the steps a gun is built from: finding the player and HUD, aiming, casting a bullet,
 * effects, clips and attachments. AimMove owns the aiming flag and AimBounds reads it to choose
 * the accuracy limits. The trigger time shapes both the bullet's spread and the crosshair, so the
 * two agree. Bullets and effects are passed on to the gunshot helpers, while the sequences use
 * flags to mark that the gun is busy.
 */
#include "game/weapons/Firearm.h"

#include "engine/scene/Engine.h"
#include "engine/core/Time.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_Hiding.h"
#include "game/inventory/NVX_UIFade.h"
#include "game/kit/FirstPersonController.h"
#include "game/kit/NVX_MouseZoom.h"

using namespace eng;

// Objects are found by name, so renaming them in the scene breaks the link. A lookup that finds no
// object leaves PlayerController, fpscontroller, playerHiding and mainCamera as they were.
void Firearm::BindPlayer(Ref<Camera>& weaponsCamera) {
    if (GameObject* p = Find("Player")) {
        PlayerController = p->GetComponent<FirstPersonController>();
        fpscontroller = p->GetComponent<CharacterController>();
        playerHiding = p->GetComponent<NVX_Hiding>();
    }
    if (GameObject* c = Find("Camera")) mainCamera = c->GetComponent<Camera>();
    if (GameObject* c = Find("WeaponsCamera")) weaponsCamera = c->GetComponent<Camera>();
    // Without a separate weapons camera the main one serves for both.
    if (!weaponsCamera) weaponsCamera = mainCamera;
    fpc = FindObjectOfType<FirstPersonController>();
    mousezoom = FindObjectOfType<NVX_MouseZoom>();
}

// Fills only the empty references, so those set beforehand win over the lookup by name.
void Firearm::BindHud() {
    auto text = [](const char* name) -> Text* {
        GameObject* g = Find(name);
        return g ? g->GetComponent<Text>() : nullptr;
    };
    if (!text_ammoCount) text_ammoCount = text("ammoCount");
    if (!text_fireMode) text_fireMode = text("fireMode");
    if (!text_gunName) text_gunName = text("weaponName");
    if (!mainGunHud) mainGunHud = Find("FiregunHUD");
}

void Firearm::FadeHud(bool in) {
    if (GameObject* hud = mainGunHud.get())
        if (auto* fade = hud->GetComponent<NVX_UIFade>()) in ? fade->FadeIn() : fade->FadeOut();
}

void Firearm::WriteHud(int loaded, int capacity, int reserve, const char* mode) {
    if (Text* t = text_gunName.get()) t->text = WeaponName;
    if (Text* t = text_ammoCount.get()) {
        // Red at 40 percent of the magazine or less: with a capacity of 30, from 12 rounds down.
        // The colour is updated even when mode is null, but the count and the mode text are then
        // left as they are.
        t->color = float(loaded) <= float(capacity) / 2.5f ? Color(1, 0, 0, 1) : Color::White();
        if (mode) t->text = std::to_string(loaded) + " / " + std::to_string(reserve);
    }
    if (Text* t = text_fireMode.get(); t && mode) t->text = mode;
}

// These three queries answer false when the player's component was not found.
bool Firearm::PlayerHiding() const { return playerHiding && playerHiding->Hiding; }
bool Firearm::PlayerOnLadder() const {
    const FirstPersonController* f = fpc.get();
    return f && f->m_onLadder;
}
bool Firearm::PlayerRunning() const {
    const FirstPersonController* f = fpc.get();
    return f && f->isRunning;
}

// Copies the hip or aim limits into the live accuracy fields. It reads aiming, so it must run
// after AimMove has changed that flag.
void Firearm::AimBounds() {
    FireWeapon_AccuracySettings& a = AccuracySettings;
    NVX_MouseZoom* zoom = mousezoom.get();
    if (aiming) {
        a.maximumInaccuracy = a.maxInaccuracyAIM;
        a.baseInaccuracy = a.baseInaccuracyAIM;
        if (zoom) zoom->WeaponAimIn();
    } else {
        a.maximumInaccuracy = a.maxInaccuracyHIP;
        a.baseInaccuracy = a.baseInaccuracyHIP;
        if (zoom) {
            zoom->SetEnabled(true);
            zoom->WeaponAimOut();
        }
    }
}

// Moves the gun one frame toward the aim or hip position. Returns 1 in the frame aiming begins, -1
// in the frame it ends and 0 otherwise, so a caller can react to the change once.
int Firearm::AimMove(bool wants) {
    Transform& t = transform();
    if (!wants) {
        int left = 0;
        if (aiming) {
            aiming = false;
            // The path is measured once, from wherever the gun is now, so letting go halfway turns
            // back from there without a jump.
            curVect = hipPosition - t.localPosition();
            left = -1;
        }
        gunshot::MoveToward(t, hipPosition, curVect, aimSpeed, Time::deltaTime);
        return left;
    }
    int entered = 0;
    if (!aiming) {
        aiming = true;
        curVect = aimPosition - t.localPosition();
        entered = 1;
    }
    if (t.localPosition() != aimPosition) gunshot::MoveToward(t, aimPosition, curVect, aimSpeed, Time::deltaTime);
    return entered;
}

void Firearm::CastBullet(const Camera* weaponsCamera, bool clownBleeds) {
    const Vec3 dir = gunshot::SpreadDirection(transform(), triggerTime);
    const Transform* parent = transform().parent();
    // The ray starts at the parent's position when there is one, while the spread direction comes
    // from the gun's own transform.
    const Vec3 origin = parent ? parent->position() : transform().position();
    gunshot::Shot shot;
    shot.weapon = &gameObject();
    // The shot borrows pointers to this gun's object and its marks; it does not own them.
    shot.marks = &Bulletmarks;
    shot.damage = damage;
    shot.force = force;
    shot.range = range;
    shot.layerMask = layerMask;
    shot.clownBleeds = clownBleeds;
    gunshot::Fire(origin, dir, gunshot::AimDirection(weaponsCamera, transform()), shot);
}

void Firearm::AlertAllDueToSound() { gunshot::AlertAllDueToSound(); }
void Firearm::EmitSmoke() { gunshot::EmitEffect(smokeObject, smokePosition.get()); }
void Firearm::EmitMuzzle() { gunshot::EmitEffect(muzzleObject, muzzlePosition.get()); }

void Firearm::MuzzleEffects(bool suppressed) {
    if (suppressed) return;
    Light* light = muzzleLight.get();
    // Effects fire only in the very frame stored in m_LastFrameShot, so this must run after the
    // shot in that same frame. The next call that is not suppressed puts the light out, which
    // makes a flash of about one frame.
    if (m_LastFrameShot == int(Time::frameCount)) {
        if (light) light->SetEnabled(true);
        EmitSmoke();
        EmitMuzzle();
        if (ParticleEmitter* shell = shellEjection.get()) shell->Emit(1);
    } else if (light && light->enabled()) {
        light->SetEnabled(false);
    }
}

bool Firearm::CrosshairAllowed() const { return !InteractionBlocksInput() && selected && !PlayerOnLadder(); }

void Firearm::DrawCrosshair() {
    gunshot::DrawCrosshair(triggerTime, adjustMaxCroshairSize, crosshairFirstModeHorizontal, crosshairFirstModeVertical);
}

// Replaces the source's clip, unlike the one-shot in OutOfAmmo, which leaves it in place.
void Firearm::PlaySource(AudioSource* src, const AudioClipRef& clip) {
    if (!src || !clip) return;
    src->clip = clip;
    src->Play();
}

// A missing player or clip has length 0, so waits based on it end without an animation.
float Firearm::LengthOf(const ClipPlayer* p, const std::string& name) {
    return p && p->HasClip(name) ? p->GetClipLength(name) : 0;
}

// Needs a valid player, as does FadeClip: neither checks for null, only for the clip.
void Firearm::LoopClip(ClipPlayer* anim, const std::string& clip) {
    if (!anim->HasClip(clip)) return;
    anim->SetClipWrapMode(clip, WrapMode::Loop);
    anim->CrossFade(clip, 0.3f, PlayMode::StopAll);
}

void Firearm::FadeClip(ClipPlayer* anim, const std::string& clip, float seconds) {
    if (anim->HasClip(clip)) anim->CrossFade(clip, seconds, PlayMode::StopAll);
}

Sequence Firearm::OutOfAmmo(Ref<AudioSource> source, AudioClipRef click) {
    // playing limits the empty click to one per 0.2 seconds while the trigger is held, and a
    // reload silences it.
    if (reloading || playing) co_return;
    playing = true;
    if (AudioSource* src = source.get(); src && click) src->PlayOneShot(click, 0.3f);
    co_await WaitSeconds(0.2f);
    playing = false;
}

// The strings and handles are copied into the sequence, but state_Switch is a reference used after
// the wait, so it must outlive the sequence; a field of the gun does, a caller's local may not.
Sequence Firearm::AttachmentToggle(std::string attachment, Ref<ClipPlayer> anim, std::string switchClip, bool rewind,
                                   bool& state_Switch, Ref<AudioSource> source, AudioClipRef sound) {
    if (ClipPlayer* p = anim.get(); rewind && p && p->HasClip(switchClip)) p->Rewind(switchClip);
    state_Switch = true;
    PlaySource(source.get(), sound);
    // The attachment changes only when the switch animation is over, and state_Switch marks the
    // gun as busy until then. A name other than the two below plays the sound and waits but
    // toggles nothing.
    co_await WaitSeconds(LengthOf(anim.get(), switchClip));
    state_Switch = false;
    if (attachment == "laser") gunshot::ToggleAttachment(usingLaser, laserObj);
    else if (attachment == "tactical_light") gunshot::ToggleAttachment(usingTacticalLight, tacticallightObj);
}
