/*
 * Runs the flashlight's draw and put-away, its battery and the movement clips of its arms.
 * DrawFlashlight and PutdownFlashlight each start a timed routine and stop the other's, so the two
 * never run side by side. usingFlashlight changes as soon as a switch begins, while lightOn
 * follows later, when the routine reaches that point. Update reads both: it drains the battery and
 * sets the brightness by lightOn, and plays movement clips by usingFlashlight. switching_ keeps
 * the key from acting until the routine has finished.
 */
#include "game/kit/NVX_Flashlight.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_UsableItemId.h"
#include "game/kit/FirstPersonController.h"
#include "game/weapons/NVX_WeaponsManager.h"

using namespace eng;

void NVX_Flashlight::Awake() {
    if (!FlashLight) FlashLight = gameObject().GetComponentInChildren<Light>(true);
    if (Light* l = FlashLight.get()) {
        // Read here because UpdateIntensity overwrites the light's own value, and a dimmed one
        // must not be taken for full strength.
        if (lightIntensity <= 0) lightIntensity = l->intensity;
        l->SetEnabled(lightOn);
    }
}

void NVX_Flashlight::PlaySound(const AudioClipRef& clip) {
    if (AudioSource* src = Sounds.sfx_audioSource.get(); src && clip) src->PlayOneShot(clip, Sounds.sfx_Volume);
}

// A missing player or clip only drops the animation; the routines keep time by DrawLenght and
// UndrawLenght, not by the clip.
void NVX_Flashlight::PlayClip(const std::string& name) {
    if (ClipPlayer* p = Animations.AnimationsSource.get(); p && p->HasClip(name)) p->Play(name);
}

void NVX_Flashlight::ShowArms(bool on) {
    ClipPlayer* p = Animations.AnimationsSource.get();
    if (!p) return;
    GameObject& arms = p->gameObject();
    // Hiding an object that carries this behaviour or the light would end the sequence or the light.
    if (&arms == &gameObject() || transform().IsChildOf(&arms.transform())) return;
    if (Light* l = FlashLight.get(); l && l->transform().IsChildOf(&arms.transform())) return;
    arms.SetActive(on);
}

// lightOn is set even without a light object, since the battery drains by it. The brightness is
// refreshed at once because Update does so only while lit.
void NVX_Flashlight::SetLight(bool on) {
    lightOn = on;
    if (Light* l = FlashLight.get()) l->SetEnabled(on);
    UpdateIntensity();
}

void NVX_Flashlight::DrawFlashlight() {
    if (!gameObject().activeInHierarchy()) return;
    // A put-away still under way would otherwise switch the light off in the middle of the draw.
    StopSequence(putdownSeq_);
    usingFlashlight = true;
    switching_ = true;
    StopSequence(drawSeq_);
    drawSeq_ = StartSequence(DrawRoutine());
}

// Clears the hands first: a gun, shotgun or melee weapon is put away and its clip waited out
// before the arms come up. Other item kinds are left as they are and the draw starts at once.
Sequence NVX_Flashlight::DrawRoutine() {
    if (NVX_WeaponsManager* manager = FindObjectOfType<NVX_WeaponsManager>()) {
        const usableItemType kind = manager->activeItemType;
        if (kind == usableItemType::Firegun || kind == usableItemType::Shotgun || kind == usableItemType::Melee) {
            manager->switching = true;
            float wait = 0;
            GameObject* slot = manager->activeSlot.get();
            if (HeldWeapon* weapon = slot ? slot->GetComponent<HeldWeapon>() : nullptr) {
                weapon->PutAway();
                wait = weapon->UndrawClipLength();
            }
            // Stays 0 when the slot is empty or holds no HeldWeapon.
            co_await WaitSeconds(wait);
            // Looked up afresh, as the manager found before the wait may be gone by now.
            if (NVX_WeaponsManager* m = FindObjectOfType<NVX_WeaponsManager>()) {
                m->switching = false;
                m->ResetItem(false, nullptr, 0, usableItemType::None);
            }
        }
    }
    Animations.state_Draw = true;
    ShowArms(true);
    PlayClip(Animations.anim_Draw);
    PlaySound(Sounds.sfx_Draw);
    // With the defaults the light comes on after 0.6 - 0.35 = 0.25 seconds. A DrawLenght shorter
    // than the lead gives no wait instead of a negative one.
    co_await WaitSeconds(std::max(0.0f, DrawLenght - kDrawLead));
    Animations.state_Draw = false;
    SetLight(true);
    if (Behaviour* f = flickerBehaviour.get()) f->SetEnabled(useFlickering);
    // Cleared as the light comes on, so the key works again before the full DrawLenght is over.
    switching_ = false;
}

void NVX_Flashlight::PutdownFlashlight() {
    if (!gameObject().activeInHierarchy()) return;
    StopSequence(drawSeq_);
    // The stopped draw can no longer clear this itself, and UpdateLocomotion does nothing while it
    // is set.
    Animations.state_Draw = false;
    usingFlashlight = false;
    switching_ = true;
    StopSequence(putdownSeq_);
    putdownSeq_ = StartSequence(PutdownRoutine());
}

Sequence NVX_Flashlight::PutdownRoutine() {
    Animations.state_Undraw = true;
    PlayClip(Animations.anim_Undraw);
    // Two things happen on their own clocks from the start: the arms go at UndrawLenght, the
    // light at one second.
    const float armsAt = std::max(0.0f, UndrawLenght);
    // Kept as lambdas so that both orders below run the same steps.
    auto armsAway = [this] {
        Animations.state_Undraw = false;
        ShowArms(false);
    };
    auto lightOff = [this] {
        SetLight(false);
        PlaySound(Sounds.sfx_Undraw);
        if (useFlickering)
            if (Behaviour* f = flickerBehaviour.get()) f->SetEnabled(false);
    };
    // Waits for the earlier event, then for the difference. With UndrawLenght 0.5 the arms go at
    // 0.5 and the light 0.5 later; with 1.4 the light goes at 1 and the arms 0.4 later.
    if (armsAt <= kLightOffDelay) {
        co_await WaitSeconds(armsAt);
        armsAway();
        co_await WaitSeconds(kLightOffDelay - armsAt);
        lightOff();
    } else {
        co_await WaitSeconds(kLightOffDelay);
        lightOff();
        co_await WaitSeconds(armsAt - kLightOffDelay);
        armsAway();
    }
    switching_ = false;
}

// Decides by usingFlashlight, which changes at the start of a switch, so a call during a draw
// turns it into a put-away. The hasFlashlight check is made here and in Update, not in the draw
// and put-away methods themselves.
void NVX_Flashlight::SwitchFlashlight() {
    if (!hasFlashlight) return;
    if (usingFlashlight) PutdownFlashlight();
    else DrawFlashlight();
}

void NVX_Flashlight::Recharge() {
    currentHealth = maxHealth;
    PlaySound(Sounds.sfx_Recharge);
    UpdateIntensity();
}

void NVX_Flashlight::UpdateIntensity() {
    Light* l = FlashLight.get();
    if (!l) return;
    const float quarter = maxHealth * 0.25f;
    float level = 1;
    // With maxHealth 100 the quarter is 25. A charge of 10 gives 10 / 25 = 0.4, and the random
    // factor of 0.55 to 1 spreads that over 0.22 to 0.4 of full brightness.
    if (currentHealth < quarter) {
        // A weak battery: dimmer the emptier it gets, and never steady.
        noise_ = noise_ * 1664525u + 1013904223u;
        // The upper 24 bits over 2^24 give a number from 0 up to but not including 1, which a
        // float holds exactly.
        const float r = float(noise_ >> 8) / float(1 << 24);
        level = (quarter > 0 ? currentHealth / quarter : 0) * (0.55f + 0.45f * r);
    }
    l->intensity = lightIntensity * level;
}

void NVX_Flashlight::UpdateLocomotion() {
    // Keeps a walk, run or idle clip from cutting into the draw or put-away clip.
    if (Animations.state_Draw || Animations.state_Undraw) return;
    const auto* fpc = gameObject().GetComponentInParent<FirstPersonController>();
    const CharacterController* cc = fpc ? fpc->m_CharacterController.get() : nullptr;
    // Without a controller above, the player counts as standing still.
    const Vec3 v = cc ? cc->velocity() : Vec3(0);
    const bool moving = glm::dot(v, v) > 0;
    const bool run = moving && fpc->isRunning && fpc->CanRun;
    // The earlier states are kept so that a clip starts only when the state changes, not on every
    // frame.
    const bool was[3] = {Animations.state_Walk, Animations.state_Run, Animations.state_Idle};
    Animations.state_Walk = moving && !run;
    Animations.state_Run = run;
    Animations.state_Idle = !moving;
    // The states are kept current even with the flashlight away; only the clips are held back.
    if (!usingFlashlight) return;
    if (Animations.state_Walk && !was[0]) PlayClip(Animations.anim_Walk);
    else if (Animations.state_Run && !was[1]) PlayClip(Animations.anim_Run);
    else if (Animations.state_Idle && !was[2]) PlayClip(Animations.anim_Idle);
}

// Gives 0 when there is no player or clip, so a caller that waits on it has nothing to wait for.
float NVX_Flashlight::UndrawClipLength() const {
    const ClipPlayer* p = Animations.AnimationsSource.get();
    return p && p->HasClip(Animations.anim_Undraw) ? p->GetClipLength(Animations.anim_Undraw) : 0;
}

float NVX_Flashlight::DrawClipLength() const {
    const ClipPlayer* p = Animations.AnimationsSource.get();
    return p && p->HasClip(Animations.anim_Draw) ? p->GetClipLength(Animations.anim_Draw) : 0;
}

void NVX_Flashlight::Update() {
    if (auto* id = GetComponent<NVX_UsableItemId>()) id->itemActive = usingFlashlight;
    if (hasFlashlight && !switching_ && !InteractionBlocksInput() && Input::GetButtonDown("Flashlight")) SwitchFlashlight();
    // Must precede the clamp, which would let a NaN through because every comparison with it is
    // false.
    if (!std::isfinite(currentHealth)) currentHealth = 0;
    // At the default 0.4 per second, a full battery of 100 lasts 250 seconds of light.
    if (lightOn) currentHealth -= decreaseSpeed * Time::deltaTime;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    currentHealth = std::clamp(currentHealth, 0.0f, std::max(0.0f, maxHealth));
    // Repeated on every lit frame, since each call draws a new random number and that makes a weak
    // light waver.
    if (lightOn) UpdateIntensity();
    UpdateLocomotion();
}

void Flashlight_Animations::BindRecord(RecordBuilder<Flashlight_Animations>& r) {
    r.field("state_Walk", &Flashlight_Animations::state_Walk)
        .field("state_Run", &Flashlight_Animations::state_Run)
        .field("state_Idle", &Flashlight_Animations::state_Idle)
        .field("state_Draw", &Flashlight_Animations::state_Draw)
        .field("state_Undraw", &Flashlight_Animations::state_Undraw)
        .field("AnimationsSource", &Flashlight_Animations::AnimationsSource)
        .field("anim_Walk", &Flashlight_Animations::anim_Walk)
        .field("anim_Run", &Flashlight_Animations::anim_Run)
        .field("anim_Idle", &Flashlight_Animations::anim_Idle)
        .field("anim_Draw", &Flashlight_Animations::anim_Draw)
        .field("anim_Undraw", &Flashlight_Animations::anim_Undraw);
}

void Flashlight_SFX::BindRecord(RecordBuilder<Flashlight_SFX>& r) {
    r.field("sfx_Draw", &Flashlight_SFX::sfx_Draw)
        .field("sfx_Undraw", &Flashlight_SFX::sfx_Undraw)
        .field("sfx_Recharge", &Flashlight_SFX::sfx_Recharge)
        .field("sfx_Volume", &Flashlight_SFX::sfx_Volume)
        .field("sfx_audioSource", &Flashlight_SFX::sfx_audioSource);
}

// The sequence handles, switching_ and noise_ are left unbound; they only serve the running
// object.
ENG_REGISTER(NVX_Flashlight)
void NVX_Flashlight::Bind(ClassBuilder<NVX_Flashlight>& c) {
    c.field("hasFlashlight", &NVX_Flashlight::hasFlashlight)
        .field("usingFlashlight", &NVX_Flashlight::usingFlashlight)
        .field("currentHealth", &NVX_Flashlight::currentHealth)
        .field("maxHealth", &NVX_Flashlight::maxHealth)
        .field("decreaseSpeed", &NVX_Flashlight::decreaseSpeed)
        .field("UndrawLenght", &NVX_Flashlight::UndrawLenght)
        .field("DrawLenght", &NVX_Flashlight::DrawLenght)
        .field("useFlickering", &NVX_Flashlight::useFlickering)
        .field("FlashLight", &NVX_Flashlight::FlashLight)
        .field("flickerBehaviour", &NVX_Flashlight::flickerBehaviour)
        .field("lightIntensity", &NVX_Flashlight::lightIntensity)
        .field("lightOn", &NVX_Flashlight::lightOn)
        .field("Animations", &NVX_Flashlight::Animations)
        .field("Sounds", &NVX_Flashlight::Sounds)
        .op("DrawFlashlight", &NVX_Flashlight::DrawFlashlight)
        .op("PutdownFlashlight", &NVX_Flashlight::PutdownFlashlight)
        .op("SwitchFlashlight", &NVX_Flashlight::SwitchFlashlight)
        .op("Recharge", &NVX_Flashlight::Recharge);
}
