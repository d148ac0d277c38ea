/*
 * Runs a gun in the player's hands. Update reads the input, starts shots and timed sequences,
 * steps the inaccuracy and sets the state flags that RequestClips turns into animation. The
 * sequences for reloading, drawing, putting away and switching modes raise a flag, wait for the
 * length of a clip and then commit the result. `selected` means the gun accepts input, while
 * `itemActive` means it is out and has a HUD and animations, so it covers the draw and the
 * put-away too. A shot records its frame number, from which LateUpdate shows the muzzle effects.
 */
#include "game/weapons/NVX_FireWeapon.h"

#include <algorithm>
#include <cmath>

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

namespace {
const char* ModeName(fireMode m) {
    switch (m) {
        case fireMode::SEMI: return "SEMI";
        case fireMode::AUTO: return "AUTO";
        case fireMode::BURST: return "BURST";
        default: return "NONE";
    }
}
// Holds back firing, reloading, attachments and aiming, and forces the idle clip on guns with
// special animations.
bool AllFlags() { return InteractionBlocksInput(); }
}  // namespace

// A sequence that waits for a clip the player does not have gets a length of 0 and moves on
// without a real delay.
float NVX_FireWeapon::ClipLength(const std::string& name) const { return LengthOf(Animations.weaponAnim.get(), name); }
float NVX_FireWeapon::DrawClipLength() const { return ClipLength(Animations.anim_Draw); }
float NVX_FireWeapon::UndrawClipLength() const { return ClipLength(Animations.anim_Undraw); }

void NVX_FireWeapon::PlaySource(const AudioClipRef& clip) { Firearm::PlaySource(Sounds.aSource.get(), clip); }

void NVX_FireWeapon::Awake() {
    if (!mainGunHud) mainGunHud = Find("FiregunHUD");
}

void NVX_FireWeapon::GetPlayer() { BindPlayer(wepCamera); }

void NVX_FireWeapon::Start() {
    GetPlayer();
    BindHud();
    aiming = false;
    // The gun starts with a full magazine, whatever value was bound to the field.
    bulletsLeft = bulletsPerMag;
    fireRate = fireRateFirstMode;
    currentMode = firstMode;
    usableitemscript = GetComponent<NVX_UsableItemId>();
    if (!Sounds.aSource) Sounds.aSource = GetComponent<AudioSource>();
    // In this mode the reserve counts rounds, not magazines: 3 magazines of 30 become 90. The
    // product is stored back in the same field, so this must run once.
    if (ammoMode == Ammo::Bullets) magazines *= bulletsPerMag;
}

// ---- every frame ---------------------------------------------------------------------------

void NVX_FireWeapon::Update() {
    const float now = Time::time;
    // The item script gets a copy each frame, so a value written to these two fields elsewhere
    // lasts until the next Update.
    if (NVX_UsableItemId* id = usableitemscript.get()) {
        id->itemActive = itemActive;
        id->reloading = reloading;
    }
    if (itemActive) {
        // With neither mode set, WriteHud gets no mode and leaves out the reserve and the mode's
        // name.
        const bool modes = firstMode != fireMode::NONE || secondMode != fireMode::NONE;
        WriteHud(bulletsLeft, bulletsPerMag, magazines, modes ? ModeName(currentMode) : nullptr);
    }

    const bool onLadder = PlayerOnLadder();
    // False during a draw, a put-away and a mode switch, which shuts out the input below for that
    // time.
    if (selected) {
        Log::Info("Shoot 4");
        if (!AllFlags()) {
            if (!PlayerHiding() && !PlayerRunning() && !onLadder) {
                // SEMI and BURST react to the press itself; AUTO is handled further down, where
                // the button is polled as held.
                if (Input::GetButtonDown("WeaponShoot")) {
                    if (currentMode == fireMode::BURST) {
                        Log::Info("Shoot 2");
                        StartSequence(FireBurst());
                    } else if (currentMode == fireMode::SEMI) {
                        Log::Info("Shoot");
                        FireSemi();
                    }
                    if (bulletsLeft >= 1) {
                        Log::Info("Shoot 3");
                        isFiring = true;
                        AlertAllDueToSound();
                    }
                }
                if (Input::GetButton("WeaponShoot") && currentMode == fireMode::AUTO) {
                    FireSemi();
                    if (bulletsLeft >= 1) {
                        isFiring = true;
                        AlertAllDueToSound();
                    }
                }
            }
            if (!onLadder) {
                // Reloading is allowed while hiding or running, unlike firing. Reload itself turns
                // away a second start.
                if (Input::GetButtonDown("WeaponReload")) StartSequence(Reload());
                ClipPlayer* anim = Animations.weaponAnim.get();
                // Mode switches and attachments share this clip, so a toggle waits until it has
                // finished.
                const bool switchPlaying = anim && anim->IsPlaying(Animations.anim_Switch);
                if (Input::GetButtonDown("WeaponAttachment") && !reloading && !switchPlaying) {
                    // A gun that has both toggles its laser here.
                    if (hasLaser) StartSequence(AttachmentAction("laser"));
                    else if (hasTacticalLight) StartSequence(AttachmentAction("tactical_light"));
                }
                AimStep();
            }
        }
        // The key is read as held. SwitchMode clears `canSwicthMode` and `selected`, which keeps
        // the switch from starting again each frame; a key still down when it ends switches back.
        if (Input::GetKey(KeyCode::P) && secondMode != fireMode::NONE && canSwicthMode && !onLadder) {
            StopSequence(switchSeq_);
            switchSeq_ = StartSequence(currentMode == firstMode ? SecondFireMode() : FirstFireMode());
        }
        // AimStep sits behind the input gate, so it cannot be relied on to lower the gun when one
        // of these screens opens.
        if ((NVX_RaycastManager::ExaminingObject || NVX_PauseManager::GamePaused || NVX_InventoryManager::inventoryOpen) && aiming)
            LeaveAim();
    }

    // The two put-away flags stay up for their whole clip, while the two draw flags drop as soon
    // as RequestClips has taken them.
    const bool drawing = Animations.state_Draw || Animations.state_Undraw || Animations.state_UndrawEmpty || Animations.state_DrawEmpty;
    // Examining from the hip leaves the bounds as they are (the shotgun's do not wait for it).
    if (itemActive && !drawing && (aiming || !NVX_RaycastManager::ExaminingObject)) {
        AimBounds();
        if (aiming && aimMode == Aim::Sniper) {
            if (NVX_MouseZoom* zoom = mousezoom.get()) zoom->SetEnabled(false);
            // Narrows by FOV ÷ zoomSpeed degrees per second and stops at FOV. With FOV 20 and
            // zoomSpeed 0.5 that is 40 per second, so going from 60 to 20 takes one second.
            if (Camera* cam = mainCamera.get())
                cam->fieldOfView = std::max(float(FOV), cam->fieldOfView - float(FOV) * Time::deltaTime / zoomSpeed);
        }
    }

    const CharacterController* cc = fpscontroller.get();
    // The full velocity counts, its vertical part included, so a fall also widens the spread.
    // Without a controller the player counts as standing still.
    const float speed = cc ? glm::length(cc->velocity()) : 0;
    // Placed ahead of the return below, so the inaccuracy keeps settling while the gun is put
    // away.
    gunshot::StepInaccuracy(triggerTime, AccuracySettings, speed, isFiring, nextFireTime > now);

    if (!itemActive && !isSwitching) return;
    FireWeapon_Animations& an = Animations;
    bool w = false, i = false, r = false;
    Locomotion(w, i, r);
    // Used for guns without special animations; the other two branches ask AllFlags instead.
    const bool idleFlags = NVX_RaycastManager::ExaminingObject || NVX_RaycastManager::UsingSecurityCam ||
                           NVX_RaycastManager::ReadingPaper || NVX_PauseManager::GamePaused;
    if (!useSpecialAnimations) {
        an.state_WalkEmpty = an.state_IdleEmpty = an.state_RunEmpty = false;
        an.state_DrawEmpty = an.state_UndrawEmpty = an.state_ReloadEmpty = false;
        an.state_Walk = w, an.state_Idle = i, an.state_Run = r;
        if (idleFlags) an.state_Walk = false, an.state_Idle = true, an.state_Run = false;
    } else if (bulletsLeft == 0) {
        // The normal flags must be down here, because RequestClips tests them first and takes the
        // empty variant only as the alternative.
        an.state_Walk = an.state_Idle = an.state_Run = false;
        an.state_WalkEmpty = w, an.state_IdleEmpty = i, an.state_RunEmpty = r;
        if (AllFlags()) an.state_WalkEmpty = false, an.state_IdleEmpty = true, an.state_RunEmpty = false;
    } else {
        an.state_WalkEmpty = an.state_IdleEmpty = an.state_RunEmpty = false;
        an.state_Walk = w, an.state_Idle = i, an.state_Run = r;
        if (AllFlags()) an.state_Walk = false, an.state_Idle = true, an.state_Run = false;
    }
    RequestClips();
}

// The velocity chooses between walking and idling, then running overrides the walk. A player who
// is marked as running but may not run is shown walking.
void NVX_FireWeapon::Locomotion(bool& walk, bool& idle, bool& run) const {
    const FirstPersonController* p = PlayerController.get();
    const CharacterController* cc = p ? p->m_CharacterController.get() : nullptr;
    const Vec3 v = cc ? cc->velocity() : Vec3(0);
    if (glm::dot(v, v) > 0) walk = true, idle = false, run = false;
    else walk = false, idle = true, run = false;
    // Idle is left as the velocity set it, so a player marked as running at zero speed has both
    // flags up.
    if (p && p->isRunning) walk = false, run = true;
    else run = false;
    if (p && p->isRunning && !p->CanRun) walk = true, idle = false, run = false;
}

void NVX_FireWeapon::RequestClips() {
    ClipPlayer* anim = Animations.weaponAnim.get();
    // The flags are left untouched here, so a draw requested while the model is inactive is still
    // waiting when it comes back.
    if (!anim || !anim->gameObject().activeInHierarchy()) return;
    FireWeapon_Animations& a = Animations;
    if (a.state_Walk) LoopClip(anim, a.anim_Walk);
    else if (a.state_WalkEmpty) LoopClip(anim, a.anim_WalkEmpty);
    if (a.state_Run) LoopClip(anim, a.anim_Run);
    else if (a.state_RunEmpty) LoopClip(anim, a.anim_RunEmpty);
    if (a.state_Idle) LoopClip(anim, a.anim_Idle);
    else if (a.state_IdleEmpty) LoopClip(anim, a.anim_IdleEmpty);
    // Requested after the locomotion clips, so that this fade is the later one in the frame.
    if (a.state_Reload) FadeClip(anim, a.anim_Reload, 0.3f);
    else if (a.state_ReloadEmpty) FadeClip(anim, a.anim_ReloadEmpty, 0.3f);
    // Draw flags are used up at once: Play with StopAll on every frame would keep interrupting the
    // other clips. The fades around it may be requested repeatedly while their flag is up.
    if (a.state_Draw) {
        if (anim->HasClip(a.anim_Draw)) anim->Play(a.anim_Draw, PlayMode::StopAll);
        a.state_Draw = false;
    } else if (a.state_DrawEmpty) {
        if (anim->HasClip(a.anim_DrawEmpty)) anim->Play(a.anim_DrawEmpty, PlayMode::StopAll);
        a.state_DrawEmpty = false;
    }
    if (a.state_Undraw) FadeClip(anim, a.anim_Undraw, 0.3f);
    else if (a.state_UndrawEmpty) FadeClip(anim, a.anim_UndrawEmpty, 0.3f);
    if (a.state_Switch) FadeClip(anim, a.anim_Switch, 0.15f);
}

// ---- aiming --------------------------------------------------------------------------------

void NVX_FireWeapon::LeaveAim() {
    aiming = false;
    inScope = false;
    // Jumps straight to the hip, without the glide that AimMove makes.
    transform().SetLocalPosition(hipPosition);
    // Undoes the hiding that AimStep does when the scope comes up; a sniper's model would
    // otherwise stay invisible.
    if (aimMode == Aim::Sniper) gunshot::ShowMeshes(gameObject(), true);
}

// Releasing the button, reloading or running ends the wish to aim, and AimMove then brings the gun
// back to the hip.
void NVX_FireWeapon::AimStep() {
    const bool wants = Input::GetButton("WeaponAim") && !reloading && selected && !PlayerRunning();
    const int change = AimMove(wants);
    if (change < 0) {
        inScope = false;
        if (aimMode == Aim::Sniper) gunshot::ShowMeshes(gameObject(), true);
    } else if (change > 0) {
        // The scope waits for the glide to end: an aim begun at 10.0 s with `aimSpeed` 0.25 shows
        // it from 10.25 s.
        scopeTime = Time::time + aimSpeed;
    }
    // `inScope` makes this a single step per aim, so the meshes are not hidden again on each
    // frame.
    if (wants && aimMode == Aim::Sniper && Time::time >= scopeTime && !inScope) {
        inScope = true;
        gunshot::ShowMeshes(gameObject(), false);
    }
}

// ---- firing --------------------------------------------------------------------------------

void NVX_FireWeapon::FireSemi() {
    // Serves SEMI once per press and AUTO once per frame with the button held. The empty click
    // needs a count of exactly 0, so a reload with rounds still loaded stays silent.
    if (reloading || bulletsLeft <= 0) {
        if (bulletsLeft == 0) StartSequence(OutOfAmmo(Sounds.aSource, Sounds.soundEmpty));
        return;
    }
    const float now = Time::time;
    // After a pause longer than one interval the old time is moved up to just behind now. At 10.00
    // s with a rate of 0.1 and a frame of 0.02 s, a time of 8.0 becomes 9.98, and the loop fires.
    if (nextFireTime < now - fireRate) nextFireTime = now - Time::deltaTime;
    // A non-positive rate would loop for ever; it fires once per call instead.
    while (nextFireTime < now) {
        FireOneBullet();
        // Counted from now, not from the previous due time, so a call fires at most one round and
        // late frames are not made up. With a rate of 0.1 and frames of 0.03 s, shots fall 0.12 s
        // apart.
        nextFireTime = now + std::max(fireRate, 1e-6f);
    }
}

Sequence NVX_FireWeapon::FireBurst() {
    // `bursting` covers the waits between rounds, so a second press cannot start an overlapping
    // burst.
    if (reloading || bursting || bulletsLeft <= 0) {
        if (bulletsLeft <= 0) StartSequence(OutOfAmmo(Sounds.aSource, Sounds.soundEmpty));
        co_return;
    }
    if (nextFireTime < Time::time - fireRate) nextFireTime = Time::time - Time::deltaTime;
    if (Time::time > nextFireTime) {
        for (int n = 0; n < shotsPerBurst; ++n) {
            bursting = true;
            // A burst that runs dry keeps its timing but fires nothing more: with 2 rounds loaded,
            // a burst of 3 fires twice.
            if (bulletsLeft > 0) FireOneBullet();
            co_await WaitSeconds(burstTime);
        }
        // Moved on after the last round and not inside the loop, because FireOneBullet refuses to
        // fire while this time is still ahead. With 3 shots and a `burstTime` of 0.1, rounds leave
        // at about 0, 0.1 and 0.2 s, and the interval starts at 0.3 s. Until then StepInaccuracy
        // also leaves `isFiring` up, so the spread grows through the whole burst.
        nextFireTime = Time::time + fireRate;
    }
    bursting = false;
}

// The caller must make sure that a round is loaded, since the count is lowered below without a
// test. FireSemi and FireBurst both check it first.
void NVX_FireWeapon::FireOneBullet() {
    if (nextFireTime > Time::time || draw || putdown) {
        if (bulletsLeft <= 0) StartSequence(OutOfAmmo(Sounds.aSource, Sounds.soundEmpty));
        return;
    }
    // False selects the later clown row of the hit table, the one without a blood mark.
    CastBullet(wepCamera.get(), false);
    if (ClipPlayer* anim = Animations.weaponAnim.get(); anim && anim->HasClip(Animations.anim_Fire)) {
        // Rewinding restarts the clip for a shot that comes before the previous one has played
        // out.
        anim->Rewind(Animations.anim_Fire);
        anim->Play(Animations.anim_Fire, PlayMode::StopAll);
    }
    if (AudioSource* src = Sounds.aSource.get(); src && Sounds.soundFire) src->PlayOneShot(Sounds.soundFire);
    // LateUpdate runs after this and needs the frame number to tell that a shot belongs to the
    // current frame.
    m_LastFrameShot = int(Time::frameCount);
    gunshot::Kick(kickGO.get(), kickUp, kickSideways);
    bulletsLeft -= 1;
}

Sequence NVX_FireWeapon::Reload() {
    // Neither a running reload nor a gun in Bullets mode gets past this point.
    if (reloading || ammoMode != Ammo::Magazines) co_return;
    reloading = true;
    canSwicthMode = false;
    // With a full magazine or no reserve the sequence skips the wait and falls through to the
    // resets below.
    if (magazines > 0 && bulletsLeft != bulletsPerMag) {
        const bool empty = useSpecialAnimations && bulletsLeft == 0;
        // The flag is bound once, before the wait, so the one raised is also the one lowered
        // afterwards.
        bool& flag = empty ? Animations.state_ReloadEmpty : Animations.state_Reload;
        const std::string& clip = empty ? Animations.anim_ReloadEmpty : Animations.anim_Reload;
        flag = true;
        if (AudioSource* src = Sounds.aSource.get(); src && Sounds.soundReload) src->PlayOneShot(Sounds.soundReload);
        // Ends a quarter of a second before the clip does, so 2.0 s gives a wait of 1.75 s. The
        // lower bound keeps a missing or very short clip from giving a negative wait.
        co_await WaitSeconds(std::max(0.0f, ClipLength(clip) - 0.25f));
        flag = false;
        // A whole magazine is spent and the rounds left in the old one are lost: 12 of 30 loaded
        // with 3 in reserve becomes 30 loaded with 2 in reserve.
        magazines -= 1;
        bulletsLeft = bulletsPerMag;
    }
    reloading = false;
    canSwicthMode = true;
    isFiring = false;
}

Sequence NVX_FireWeapon::FirstFireMode() { return SwitchMode(true); }
Sequence NVX_FireWeapon::SecondFireMode() { return SwitchMode(false); }

// Only the switch to the first mode rewinds the switch clip.
Sequence NVX_FireWeapon::SwitchMode(bool toFirst) {
    canSwicthMode = false;
    // Takes the gun out of Update's input block until the clip has ended.
    selected = false;
    if (ClipPlayer* anim = Animations.weaponAnim.get(); toFirst && anim && anim->HasClip(Animations.anim_Switch))
        anim->Rewind(Animations.anim_Switch);
    Animations.state_Switch = true;
    PlaySource(Sounds.soundSwitchMode);
    co_await WaitSeconds(ClipLength(Animations.anim_Switch));
    Animations.state_Switch = false;
    // Mode and rate change together after the wait, so a switch stopped halfway leaves the old
    // pair in force.
    currentMode = toFirst ? firstMode : secondMode;
    fireRate = toFirst ? fireRateFirstMode : fireRateSecondMode;
    // Only a weapon still in hand is ready again: a put-away meanwhile has stopped this.
    selected = true;
    canSwicthMode = true;
}

Sequence NVX_FireWeapon::AttachmentAction(std::string attachment) {
    // `state_Switch` goes in by reference and is used across the waits, so the weapon must outlive
    // the sequence.
    return AttachmentToggle(std::move(attachment), Animations.weaponAnim, Animations.anim_Switch, true,
                            Animations.state_Switch, Sounds.aSource, Sounds.soundAttachment);
}

// ---- draw and put-away ---------------------------------------------------------------------

void NVX_FireWeapon::DrawGun() {
    if (!gameObject().activeInHierarchy()) return;
    // A repeated call replaces the draw in progress, so that two of them do not run side by side.
    StopSequence(drawSeq_);
    drawSeq_ = StartSequence(DrawWeapon());
}

void NVX_FireWeapon::PutdownGun() {
    if (!gameObject().activeInHierarchy()) return;
    // A put-away wins over a draw or a mode switch still running: either would otherwise end
    // by marking the holstered gun ready, and it would fire beside the weapon in hand.
    StopSequence(drawSeq_);
    StopSequence(switchSeq_);
    // A stopped switch does not reach its own closing lines, so its flag and the permission to
    // switch are restored here. Otherwise the switch clip would be requested on and on, and the
    // mode could not be changed again.
    if (Animations.state_Switch) {
        Animations.state_Switch = false;
        canSwicthMode = true;
    }
    // Drops a draw that RequestClips has not yet taken, which would otherwise play over the
    // put-away.
    Animations.state_Draw = Animations.state_DrawEmpty = false;
    selected = false;
    StartSequence(Deselect());
}

Sequence NVX_FireWeapon::DrawWeapon() {
    // Set before the wait so that Update animates the draw and fills the HUD, while `selected`
    // waits until the gun is up.
    itemActive = true;
    FadeHud(true);
    isSwitching = true;
    PlaySource(Sounds.soundDraw);
    // Must come before the draw flag can take effect: Deselect may have switched this object off,
    // and RequestClips skips an inactive one.
    if (ClipPlayer* anim = Animations.weaponAnim.get()) anim->gameObject().SetActive(true);
    if (useSpecialAnimations && bulletsLeft == 0) {
        Animations.state_DrawEmpty = true;
        co_await WaitSeconds(ClipLength(Animations.anim_DrawEmpty));
    } else {
        Animations.state_Draw = true;
        co_await WaitSeconds(ClipLength(Animations.anim_Draw));
    }
    isSwitching = false;
    // A reload flag left from before the draw would block firing, aiming and attachments.
    reloading = false;
    selected = true;
}

// `itemActive` stays up until the clip has ended, because Update stops requesting clips without
// it. The aim, the scope and the position are then reset, so that the next draw starts from the
// hip.
Sequence NVX_FireWeapon::Deselect() {
    FadeHud(false);
    isSwitching = true;
    if (FirstPersonController* p = PlayerController.get())
        if (auto* zoom = p->GetComponent<NVX_MouseZoom>()) zoom->WeaponAimOut();
    PlaySource(Sounds.soundPutdown);
    const bool empty = useSpecialAnimations && bulletsLeft == 0;
    // Chosen once and held by reference, so the same flag is lowered at the end even if the
    // ammunition changes during the wait.
    bool& flag = empty ? Animations.state_UndrawEmpty : Animations.state_Undraw;
    flag = true;
    co_await WaitSeconds(ClipLength(empty ? Animations.anim_UndrawEmpty : Animations.anim_Undraw));
    isSwitching = false;
    selected = false;
    itemActive = false;
    aiming = false;
    inScope = false;
    transform().SetLocalPosition(hipPosition);
    flag = false;
    if (ClipPlayer* anim = Animations.weaponAnim.get()) {
        // The model is hidden unless it is the weapon object itself. Switching that off would make
        // DrawGun return at its first check.
        if (&anim->gameObject() != &gameObject()) anim->gameObject().SetActive(false);
    }
}

// ---- effects -------------------------------------------------------------------------------

void NVX_FireWeapon::LateUpdate() { MuzzleEffects(withSilencer || inScope); }

void NVX_FireWeapon::OnGUI() {
    if (!CrosshairAllowed()) return;
    // The scope picture fills the screen and takes the place of the arms. Without a picture a
    // scoped gun shows neither, because it is also aiming.
    if (scopeTexture && inScope) {
        GUI::DrawTexture(Rect{0, 0, float(Screen::width), float(Screen::height)}, scopeTexture);
        return;
    }
    if (!aiming) DrawCrosshair();
}

// ---- binding -------------------------------------------------------------------------------

void FireWeapon_Sounds::BindRecord(RecordBuilder<FireWeapon_Sounds>& r) {
    // `aSource` may be left unset, as Start then takes the audio source on the weapon itself.
    r.field("aSource", &FireWeapon_Sounds::aSource)
        .field("soundDraw", &FireWeapon_Sounds::soundDraw)
        .field("soundPutdown", &FireWeapon_Sounds::soundPutdown)
        .field("soundFire", &FireWeapon_Sounds::soundFire)
        .field("soundReload", &FireWeapon_Sounds::soundReload)
        .field("soundEmpty", &FireWeapon_Sounds::soundEmpty)
        .field("soundSwitchMode", &FireWeapon_Sounds::soundSwitchMode)
        .field("soundAttachment", &FireWeapon_Sounds::soundAttachment);
}

void FireWeapon_Animations::BindRecord(RecordBuilder<FireWeapon_Animations>& r) {
    using A = FireWeapon_Animations;
    // The `state_` flags are requests that Update and the sequences raise, and the `anim_` strings
    // name the clips that RequestClips plays for them.
    r.field("weaponAnim", &A::weaponAnim)
        .field("state_Walk", &A::state_Walk)
        .field("state_Run", &A::state_Run)
        .field("state_Idle", &A::state_Idle)
        .field("state_Draw", &A::state_Draw)
        .field("state_Undraw", &A::state_Undraw)
        .field("state_Reload", &A::state_Reload)
        .field("state_Switch", &A::state_Switch)
        .field("state_WalkEmpty", &A::state_WalkEmpty)
        .field("state_RunEmpty", &A::state_RunEmpty)
        .field("state_IdleEmpty", &A::state_IdleEmpty)
        .field("state_DrawEmpty", &A::state_DrawEmpty)
        .field("state_UndrawEmpty", &A::state_UndrawEmpty)
        .field("state_ReloadEmpty", &A::state_ReloadEmpty)
        .field("anim_Walk", &A::anim_Walk)
        .field("anim_Run", &A::anim_Run)
        .field("anim_Idle", &A::anim_Idle)
        .field("anim_Draw", &A::anim_Draw)
        .field("anim_Undraw", &A::anim_Undraw)
        .field("anim_Reload", &A::anim_Reload)
        .field("anim_Fire", &A::anim_Fire)
        .field("anim_Switch", &A::anim_Switch)
        .field("anim_WalkEmpty", &A::anim_WalkEmpty)
        .field("anim_RunEmpty", &A::anim_RunEmpty)
        .field("anim_IdleEmpty", &A::anim_IdleEmpty)
        .field("anim_DrawEmpty", &A::anim_DrawEmpty)
        .field("anim_UndrawEmpty", &A::anim_UndrawEmpty)
        .field("anim_ReloadEmpty", &A::anim_ReloadEmpty)
        .field("anim_FireLast", &A::anim_FireLast);
}

ENG_REGISTER(NVX_FireWeapon)
void NVX_FireWeapon::Bind(ClassBuilder<NVX_FireWeapon>& c) {
    using W = NVX_FireWeapon;
    c.enumeration<fireMode>("fireMode", {{"NONE", fireMode::NONE}, {"SEMI", fireMode::SEMI}, {"AUTO", fireMode::AUTO}, {"BURST", fireMode::BURST}});
    c.enumeration<Ammo>("Ammo", {{"Magazines", Ammo::Magazines}, {"Bullets", Ammo::Bullets}});
    c.enumeration<Aim>("Aim", {{"Simple", Aim::Simple}, {"Sniper", Aim::Sniper}});
    c.field("Sounds", &W::Sounds)
        .field("Bulletmarks", &W::Bulletmarks)
        .field("AccuracySettings", &W::AccuracySettings)
        .field("Animations", &W::Animations)
        .field("firstMode", &W::firstMode)
        .field("secondMode", &W::secondMode)
        .field("ammoMode", &W::ammoMode)
        .field("aimMode", &W::aimMode)
        .field("currentMode", &W::currentMode)
        .field("mainGunHud", &W::mainGunHud)
        .field("text_ammoCount", &W::text_ammoCount)
        .field("text_gunName", &W::text_gunName)
        .field("text_fireMode", &W::text_fireMode)
        .field("WeaponName", &W::WeaponName)
        .field("layerMask", &W::layerMask)
        .field("damage", &W::damage)
        .field("bulletsPerMag", &W::bulletsPerMag)
        .field("magazines", &W::magazines)
        .field("bulletsLeft", &W::bulletsLeft)
        .field("fireRate", &W::fireRate)
        .field("fireRateFirstMode", &W::fireRateFirstMode)
        .field("fireRateSecondMode", &W::fireRateSecondMode)
        .field("range", &W::range)
        .field("force", &W::force)
        .field("triggerTime", &W::triggerTime)
        .field("aimPosition", &W::aimPosition)
        .field("aiming", &W::aiming)
        .field("curVect", &W::curVect)
        .field("hipPosition", &W::hipPosition)
        .field("aimSpeed", &W::aimSpeed)
        .field("zoomSpeed", &W::zoomSpeed)
        .field("FOV", &W::FOV)
        .field("scopeTime", &W::scopeTime)
        .field("inScope", &W::inScope)
        .field("scopeTexture", &W::scopeTexture)
        .field("shotsPerBurst", &W::shotsPerBurst)
        .field("burstTime", &W::burstTime);
    // Binds the shared run of fields from `kickGO` to `withSilencer` at this place, between
    // `burstTime` and `muzzleLight`, which keeps the declared order.
    BindKickToSilencer(c);
    c.field("muzzleLight", &W::muzzleLight)
        .field("muzzleObject", &W::muzzleObject)
        .field("smokeObject", &W::smokeObject)
        .field("muzzlePosition", &W::muzzlePosition)
        .field("smokePosition", &W::smokePosition)
        .field("shellEjection", &W::shellEjection)
        .field("useSpecialAnimations", &W::useSpecialAnimations)
        .field("reloading", &W::reloading)
        .field("canSwicthMode", &W::canSwicthMode)
        .field("draw", &W::draw)
        .field("putdown", &W::putdown)
        .field("playing", &W::playing)
        .field("isFiring", &W::isFiring)
        .field("bursting", &W::bursting)
        .field("isSwitching", &W::isSwitching)
        .field("m_LastFrameShot", &W::m_LastFrameShot)
        .field("nextFireTime", &W::nextFireTime)
        .field("PlayerController", &W::PlayerController)
        .field("fpscontroller", &W::fpscontroller)
        .field("mainCamera", &W::mainCamera)
        .field("wepCamera", &W::wepCamera)
        .field("selected", &W::selected)
        .field("itemActive", &W::itemActive)
        .field("playerHiding", &W::playerHiding)
        .field("usableitemscript", &W::usableitemscript)
        .field("fpc", &W::fpc)
        .field("mousezoom", &W::mousezoom)
        .op("DrawGun", &W::DrawGun)
        .op("PutdownGun", &W::PutdownGun)
        .op("AddMagazines", &W::AddMagazines)
        .op("AlertAllDueToSound", &W::AlertAllDueToSound)
        .op("FireSemi", &W::FireSemi)
        .op("FireOneBullet", &W::FireOneBullet)
        .op("EmitSmoke", &W::EmitSmoke)
        .op("EmitMuzzle", &W::EmitMuzzle)
        .op("GetPlayer", &W::GetPlayer);
}
