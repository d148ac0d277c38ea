/*
 * Runs a shotgun that fires several pellets per shell and reloads one shell at a time. Update
 * reads the input, starts the firing and reload sequences, then turns the player's movement into
 * animation flags, which RequestClips passes to the clip player. The sequences raise and lower
 * flags of their own around timed waits, so flags and clip lengths together set the pace. Drawing
 * ends by setting selected, which opens the input; putting away clears it at once. The reloading,
 * IsDraw and IsPutdown flags keep these actions from overlapping with shooting.
 */
#include "game/weapons/NVX_PumpShotgun.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/GUI.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_Hiding.h"
#include "game/inventory/NVX_UIFade.h"
#include "game/inventory/NVX_UsableItemId.h"
#include "game/kit/FirstPersonController.h"
#include "game/kit/NVX_MouseZoom.h"

using namespace eng;

// The draw, put-away and reload sequences wait by these lengths, so replacing a clip with a longer
// or shorter one also changes how long the action takes.
float NVX_PumpShotgun::ClipLength(const std::string& name) const { return LengthOf(Animations.shotgunAnims.get(), name); }
float NVX_PumpShotgun::DrawClipLength() const { return ClipLength(Animations.anim_Draw); }
float NVX_PumpShotgun::UndrawClipLength() const { return ClipLength(Animations.anim_Undraw); }

// One-shot playback lets sounds overlap, so a shell insert does not cut off the sound before it. A
// missing source or clip is skipped silently.
void NVX_PumpShotgun::PlayOnce(const AudioClipRef& clip) {
    if (AudioSource* src = Sounds.aSource.get(); src && clip) src->PlayOneShot(clip, 1);
}

void NVX_PumpShotgun::GetPlayer() { BindPlayer(weaponCamera); }

void NVX_PumpShotgun::Start() {
    // The magazine starts full whatever value was bound to currentAmmo.
    currentAmmo = magSize;
    ammoReady_ = true;
    GetPlayer();
    BindHud();
    aiming = false;
    usableitemscript = GetComponent<NVX_UsableItemId>();
    if (!Sounds.aSource) Sounds.aSource = GetComponent<AudioSource>();
}

void NVX_PumpShotgun::Update() {
    const float now = Time::time;
    const bool shootDown = Input::GetButtonDown("WeaponShoot");
    if (shootDown) Log::Info("Shot Shot Shot");
    if (NVX_UsableItemId* id = usableitemscript.get()) {
        id->itemActive = selected;
        id->reloading = reloading;
    }
    if (selected) {
        WriteHud(currentAmmo, magSize, ammoLeft, "SEMI");
        // state_Run is set further down in Update, so this test sees the value from an earlier
        // frame. The gate covers shooting, reloading, attachments and the aiming step alike.
        if (!InteractionBlocksInput() && !PlayerHiding() && !reloading && !PlayerOnLadder() && !IsDraw && !IsPutdown &&
            !Animations.state_Run) {
            if (shootDown && !Animations.state_Switch) {
                // Both times must have passed. With a fireRate of 1, a shot at time 10 holds back
                // the next until after 11; the empty click waits in the same way.
                if (now > nextShotTime && currentAmmo >= 1 && now > nextReloadTime) {
                    AlertAllDueToSound();
                    isFiring = true;
                    FireShotgun();
                } else if (now > nextShotTime && currentAmmo == 0 && now > nextReloadTime) {
                    StartSequence(OutOfAmmo(Sounds.aSource, Sounds.soundEmpty));
                }
            }
            // A reload needs room in the magazine, at least one spare shell and the weapon off the
            // sights. The sequence sets reloading, which closes the outer gate until it ends.
            if (Input::GetButtonDown("WeaponReload") && currentAmmo < magSize && ammoLeft > 0 && !aiming)
                reloadSeq_ = StartSequence(ReloadShotgun());
            if (Input::GetButtonDown("WeaponAttachment") && !aiming && !reloading && !Animations.state_Switch) {
                // The laser takes precedence: a weapon with both attachments toggles only the
                // laser here.
                if (hasLaser) StartSequence(AttachmentAction("laser"));
                else if (hasTacticalLight) StartSequence(AttachmentAction("tactical_light"));
            }
            AimStep();
        }
        // These states drop the aim at once and snap the weapon to the hip instead of moving it
        // there gradually.
        if (NVX_PauseManager::GamePaused || NVX_RaycastManager::ExaminingObject || NVX_InventoryManager::inventoryOpen) {
            aiming = false;
            transform().SetLocalPosition(hipPosition);
        }
    }

    const NVX_UsableItemId* id = usableitemscript.get();
    if (id && id->itemActive && !IsDraw && !IsPutdown) AimBounds();
    const CharacterController* cc = fpscontroller.get();
    const float speed = cc ? glm::length(cc->velocity()) : 0;
    // This comes before the early returns below, so the inaccuracy keeps being stepped while the
    // fire clip plays or the weapon is not selected. Without a controller the speed counts as
    // zero.
    gunshot::StepInaccuracy(triggerTime, AccuracySettings, speed, isFiring, nextShotTime > now);

    ClipPlayer* anim = Animations.shotgunAnims.get();
    // Leaves the fire clip undisturbed; requesting a walk or idle loop now could replace it. The
    // movement flags keep their last values meanwhile.
    if (anim && anim->IsPlaying(Animations.anim_Fire)) return;
    if (!active && !IsDraw && !IsPutdown) return;
    PumpShotgun_Animations& an = Animations;
    const FirstPersonController* p = PlayerController.get();
    const CharacterController* pc = p ? p->m_CharacterController.get() : nullptr;
    const Vec3 v = pc ? pc->velocity() : Vec3(0);
    // The rules below run from weakest to strongest, and later ones overwrite earlier ones. A
    // moving player with isRunning set but CanRun false goes from walk to run and back to walk;
    // blocked input then overrides that with idle.
    if (glm::dot(v, v) > 0) an.state_Walk = true, an.state_Idle = false, an.state_Run = false;
    else an.state_Walk = false, an.state_Idle = true, an.state_Run = false;
    if (p && p->isRunning && !an.state_Switch) an.state_Walk = false, an.state_Run = true;
    else an.state_Run = false;
    if (p && p->isRunning && !p->CanRun) an.state_Walk = true, an.state_Idle = false, an.state_Run = false;
    if (InteractionBlocksInput()) an.state_Idle = true, an.state_Walk = false, an.state_Run = false;
    RequestClips();
}

void NVX_PumpShotgun::RequestClips() {
    ClipPlayer* anim = Animations.shotgunAnims.get();
    // Returning here leaves the flags as they are, so a pending draw request survives until the
    // model is active.
    if (!anim || !anim->gameObject().activeInHierarchy()) return;
    PumpShotgun_Animations& a = Animations;
    if (a.state_Walk) LoopClip(anim, a.anim_Walk);
    if (a.state_Run) LoopClip(anim, a.anim_Run);
    if (a.state_Idle) LoopClip(anim, a.anim_Idle);
    // The three reload stages exclude each other, with the start stage first, so the sequence must
    // lower one flag before the next stage can show.
    if (a.state_ReloadStart) FadeClip(anim, a.anim_ReloadStart, 0.15f);
    else if (a.state_Insert) {
        if (anim->HasClip(a.anim_Insert)) {
            anim->SetClipWrapMode(a.anim_Insert, WrapMode::Loop);
            // Called again each frame while shells go in, so the loop is started only when it is
            // not already playing; otherwise it would restart constantly.
            if (!anim->IsPlaying(a.anim_Insert)) anim->Play(a.anim_Insert, PlayMode::StopSameLayer);
        }
    } else if (a.state_ReloadEnd) FadeClip(anim, a.anim_ReloadEnd, 0.3f);
    if (a.state_Draw) {
        if (anim->HasClip(a.anim_Draw)) anim->Play(a.anim_Draw, PlayMode::StopAll);
        // The draw flag is a single request, used up here even if the clip is missing. The
        // put-away, switch and reload flags stay up until their sequences lower them.
        a.state_Draw = false;
    }
    if (a.state_Undraw) FadeClip(anim, a.anim_Undraw, 0.3f);
    if (a.state_Switch) FadeClip(anim, a.anim_Switch, 0.15f);
}

// Aiming lasts only while the button is held, and running ends it.
void NVX_PumpShotgun::AimStep() { AimMove(Input::GetButton("WeaponAim") && !PlayerRunning()); }

// The caller must first check that a shell is loaded and that the fire interval has passed, as
// Update does: the clip, sound and kick below follow on every call.
void NVX_PumpShotgun::FireShotgun() {
    const float now = Time::time;
    // After a long pause the old time is pulled up to just behind now. With nextShotTime 3, now
    // 10, fireRate 1 and a frame of 0.02, it becomes 9.98, the shot passes the test, and the next
    // is due at 11.
    if (nextShotTime < now - fireRate) nextShotTime = now - Time::deltaTime;
    if (now > nextShotTime) {
        // Each pellet casts its own ray, but the whole group costs one shell: eight pellets lower
        // currentAmmo by 1.
        for (int n = 0; n < pelletsPerShot; ++n) FireOnePellet();
        currentAmmo -= 1;
        nextShotTime = now + fireRate;
    }
    StartSequence(fireAnimation());
    PlayOnce(Sounds.soundFire);
    m_LastFrameShot = int(Time::frameCount);
    gunshot::Kick(kickGO.get(), kickUp, kickSideways);
}

void NVX_PumpShotgun::FireOnePellet() { CastBullet(weaponCamera.get(), true); }

Sequence NVX_PumpShotgun::fireAnimation() {
    ClipPlayer* anim = Animations.shotgunAnims.get();
    if (anim && anim->HasClip(Animations.anim_Fire)) anim->Play(Animations.anim_Fire, PlayMode::StopSameLayer);
    co_await WaitSeconds(0.4f);
    // The player is fetched again because it may have gone during the wait. Stopping it ends the
    // fire clip, which lets Update request movement clips again.
    if (ClipPlayer* a = Animations.shotgunAnims.get()) a->Stop();
}

// Shells move from the reserve to the magazine one by one, each after its insert wait, so their
// sum stays constant. With magSize 8, 6 loaded and 1 spare, a single pass leaves 7 and 0.
Sequence NVX_PumpShotgun::ReloadShotgun() {
    reloading = true;
    if (ClipPlayer* anim = Animations.shotgunAnims.get()) anim->Stop();
    const float start = ClipLength(Animations.anim_ReloadStart);
    const float insert = ClipLength(Animations.anim_Insert);
    const float end = ClipLength(Animations.anim_ReloadEnd);
    // With three places to fill and clips of 0.5, 0.6 and 0.7 seconds, this is 0.5 + 1.8 + 0.7 = 3
    // seconds ahead. The shortened waits total 2.6, so shooting stays closed a little after
    // reloading clears.
    nextReloadTime = Time::time + start + float(magSize - currentAmmo) * insert + end;
    Animations.state_ReloadStart = true;
    PlayOnce(Sounds.soundStartReload);
    // The wait ends slightly before the clip does, handing over to the insert loop. The max keeps
    // a clip shorter than 0.1 seconds from giving a negative wait.
    co_await WaitSeconds(std::max(0.0f, start - 0.1f));
    while (currentAmmo < magSize && ammoLeft > 0) {
        Animations.state_ReloadStart = false;
        Animations.state_Insert = true;
        PlayOnce(Sounds.soundInsert);
        co_await WaitSeconds(insert);
        currentAmmo += 1;
        ammoLeft -= 1;
    }
    Animations.state_Insert = false;
    Animations.state_ReloadStart = false;
    Animations.state_ReloadEnd = true;
    PlayOnce(Sounds.soundEndReload);
    co_await WaitSeconds(std::max(0.0f, end - 0.3f));
    Animations.state_ReloadEnd = false;
    reloading = false;
}

Sequence NVX_PumpShotgun::AttachmentAction(std::string attachment) {
    return AttachmentToggle(std::move(attachment), Animations.shotgunAnims, Animations.anim_Switch, false,
                            Animations.state_Switch, Sounds.aSource, Sounds.soundAttachment);
}

void NVX_PumpShotgun::DrawGun() {
    if (!gameObject().activeInHierarchy()) return;
    // Stopping an earlier draw keeps two of them from running together and each marking the weapon
    // ready.
    StopSequence(drawSeq_);
    drawSeq_ = StartSequence(DrawWeapon());
}

void NVX_PumpShotgun::PutdownGun() {
    if (!gameObject().activeInHierarchy()) return;
    // A put-away during the draw wins: the draw would otherwise end by marking the holstered
    // shotgun ready, and it would fire beside the weapon in hand.
    StopSequence(drawSeq_);
    IsDraw = false;
    Animations.state_Draw = false;
    // Cleared before the sequence starts, so the shotgun takes no more input while its put-away
    // clip plays.
    selected = false;
    StartSequence(Deselect());
}

Sequence NVX_PumpShotgun::DrawWeapon() {
    FadeHud(true);
    IsDraw = true;
    PlaySource(Sounds.aSource.get(), Sounds.soundDraw);
    // The model must be active before the draw flag is handled, since RequestClips ignores an
    // inactive one.
    if (ClipPlayer* anim = Animations.shotgunAnims.get()) anim->gameObject().SetActive(true);
    Animations.state_Draw = true;
    co_await WaitSeconds(ClipLength(Animations.anim_Draw));
    IsDraw = false;
    reloading = false;
    // Set only after the full draw clip, so the weapon cannot fire while it is still being raised.
    selected = true;
}

Sequence NVX_PumpShotgun::Deselect() {
    FadeHud(false);
    // Keeps Update's animation part running for the put-away clip even when active is false.
    IsPutdown = true;
    PlaySource(Sounds.aSource.get(), Sounds.soundPutdown);
    Animations.state_Undraw = true;
    if (FirstPersonController* p = PlayerController.get())
        if (auto* zoom = p->GetComponent<NVX_MouseZoom>()) zoom->WeaponAimOut();
    co_await WaitSeconds(ClipLength(Animations.anim_Undraw));
    Animations.state_Undraw = false;
    IsPutdown = false;
    selected = false;
    aiming = false;
    transform().SetLocalPosition(hipPosition);
    // The model is hidden only if it is a separate object. Deactivating the shotgun's own object
    // would make DrawGun return early the next time.
    if (ClipPlayer* anim = Animations.shotgunAnims.get())
        if (&anim->gameObject() != &gameObject()) anim->gameObject().SetActive(false);
}

void NVX_PumpShotgun::LateUpdate() { MuzzleEffects(withSilencer); }

void NVX_PumpShotgun::OnGUI() {
    if (CrosshairAllowed() && !aiming) DrawCrosshair();
}

// The animation and sound records each bind their own members; the weapon's Bind then adds each
// record as a single field.
void PumpShotgun_Animations::BindRecord(RecordBuilder<PumpShotgun_Animations>& r) {
    using A = PumpShotgun_Animations;
    r.field("shotgunAnims", &A::shotgunAnims)
        .field("state_Walk", &A::state_Walk)
        .field("state_Run", &A::state_Run)
        .field("state_Idle", &A::state_Idle)
        .field("state_Draw", &A::state_Draw)
        .field("state_Undraw", &A::state_Undraw)
        .field("state_Switch", &A::state_Switch)
        .field("state_ReloadStart", &A::state_ReloadStart)
        .field("state_Insert", &A::state_Insert)
        .field("state_ReloadEnd", &A::state_ReloadEnd)
        .field("anim_Walk", &A::anim_Walk)
        .field("anim_Run", &A::anim_Run)
        .field("anim_Idle", &A::anim_Idle)
        .field("anim_Draw", &A::anim_Draw)
        .field("anim_Undraw", &A::anim_Undraw)
        .field("anim_Fire", &A::anim_Fire)
        .field("anim_ReloadStart", &A::anim_ReloadStart)
        .field("anim_Insert", &A::anim_Insert)
        .field("anim_ReloadEnd", &A::anim_ReloadEnd)
        .field("anim_Switch", &A::anim_Switch);
}

void PumpShotgun_Sounds::BindRecord(RecordBuilder<PumpShotgun_Sounds>& r) {
    using S = PumpShotgun_Sounds;
    r.field("aSource", &S::aSource)
        .field("soundDraw", &S::soundDraw)
        .field("soundPutdown", &S::soundPutdown)
        .field("soundFire", &S::soundFire)
        .field("soundStartReload", &S::soundStartReload)
        .field("soundInsert", &S::soundInsert)
        .field("soundEndReload", &S::soundEndReload)
        .field("soundEmpty", &S::soundEmpty)
        .field("soundAttachment", &S::soundAttachment);
}

ENG_REGISTER(NVX_PumpShotgun)
void NVX_PumpShotgun::Bind(ClassBuilder<NVX_PumpShotgun>& c) {
    using W = NVX_PumpShotgun;
    c.field("Sounds", &W::Sounds)
        .field("Bulletmarks", &W::Bulletmarks)
        .field("AccuracySettings", &W::AccuracySettings)
        .field("Animations", &W::Animations)
        .field("WeaponName", &W::WeaponName)
        .field("layerMask", &W::layerMask)
        .field("damage", &W::damage)
        .field("fireRate", &W::fireRate)
        .field("magSize", &W::magSize)
        .field("currentAmmo", &W::currentAmmo)
        .field("ammoLeft", &W::ammoLeft)
        .field("active", &W::active)
        .field("range", &W::range)
        .field("force", &W::force)
        .field("pelletsPerShot", &W::pelletsPerShot)
        .field("nextShotTime", &W::nextShotTime)
        .field("nextReloadTime", &W::nextReloadTime)
        .field("triggerTime", &W::triggerTime)
        .field("mainGunHud", &W::mainGunHud)
        .field("text_ammoCount", &W::text_ammoCount)
        .field("text_gunName", &W::text_gunName)
        .field("text_fireMode", &W::text_fireMode)
        .field("aimPosition", &W::aimPosition)
        .field("hipPosition", &W::hipPosition)
        .field("aiming", &W::aiming)
        .field("curVect", &W::curVect)
        .field("aimSpeed", &W::aimSpeed);
    // Binds a further group of fields through a helper, which is why the chain breaks here and
    // resumes below. The op entries at its end expose methods by name as well.
    BindKickToSilencer(c);
    c.field("fpscontroller", &W::fpscontroller)
        .field("mainCamera", &W::mainCamera)
        .field("weaponCamera", &W::weaponCamera)
        .field("selected", &W::selected)
        .field("muzzleLight", &W::muzzleLight)
        .field("muzzleObject", &W::muzzleObject)
        .field("muzzlePosition", &W::muzzlePosition)
        .field("smokeObject", &W::smokeObject)
        .field("smokePosition", &W::smokePosition)
        .field("shellEjection", &W::shellEjection)
        .field("reloading", &W::reloading)
        .field("IsDraw", &W::IsDraw)
        .field("IsPutdown", &W::IsPutdown)
        .field("playing", &W::playing)
        .field("isFiring", &W::isFiring)
        .field("m_LastFrameShot", &W::m_LastFrameShot)
        .field("playerHiding", &W::playerHiding)
        .field("PlayerController", &W::PlayerController)
        .field("usableitemscript", &W::usableitemscript)
        .field("fpc", &W::fpc)
        .field("mousezoom", &W::mousezoom)
        .op("DrawGun", &W::DrawGun)
        .op("PutdownGun", &W::PutdownGun)
        .op("AddBullets", &W::AddBullets)
        .op("AlertAllDueToSound", &W::AlertAllDueToSound)
        .op("FireShotgun", &W::FireShotgun)
        .op("FireOnePellet", &W::FireOnePellet)
        .op("EmitSmoke", &W::EmitSmoke)
        .op("EmitMuzzle", &W::EmitMuzzle)
        .op("GetPlayer", &W::GetPlayer);
}
