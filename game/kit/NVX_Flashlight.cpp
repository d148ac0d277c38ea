#include "game/kit/NVX_Flashlight.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/inventory/InteractionFlags.h"
#include "game/kit/FirstPersonController.h"

using namespace eng;

namespace {

// The weapons manager and the weapons are reached by class and field name: the flashlight
// works the same in a scene without them and does not depend on their headers.
Value ReadField(Component& c, const char* name) {
    const FieldInfo* f = c.GetClass().FindField(name);
    return f ? f->type->get(f->Ptr(static_cast<Object*>(&c))) : Value();
}

void WriteField(Component& c, const char* name, const Value& v) {
    const FieldInfo* f = c.GetClass().FindField(name);
    std::string error;
    if (f && !f->type->set(f->Ptr(static_cast<Object*>(&c)), v, error))
        Log::Warning("NVX_Flashlight: {}.{} not set: {}", c.GetClass().name, name, error);
}

const Value* RecordField(const Value& record, std::string_view name) {
    for (auto& [k, v] : record.fields)
        if (k == name) return &v;
    return nullptr;
}

Component* WeaponsManager() {
    static const ClassInfo* cls = Registry::Find("NVX_WeaponsManager");
    Engine* e = Engine::CurrentOrNull();
    return cls && e ? e->scene().FindObjectOfType(*cls) : nullptr;
}

// The manager's activeItemType: 1 fire weapon, 2 shotgun, 3 melee weapon (0 none, 4 flashlight).
int ItemKind(const Value& v) {
    if (v.kind == Value::Kind::Int) return v.i;
    if (v.kind == Value::Kind::Name || v.kind == Value::Kind::String) {
        if (v.s == "Firegun") return 1;
        if (v.s == "Shotgun") return 2;
        if (v.s == "Melee") return 3;
        if (v.s == "Flashlight") return 4;
    }
    return 0;
}

// How long the weapon's put-away clip lasts, 0 when it has none.
float UndrawClipLength(GameObject& weapon, int kind) {
    const char* cls = kind == 1 ? "NVX_FireWeapon" : kind == 2 ? "NVX_PumpShotgun" : "NVX_MeleeWeapon";
    const char* playerField = kind == 1 ? "weaponAnim" : kind == 2 ? "shotgunAnims" : "AnimationsSource";
    Component* w = weapon.GetComponent(cls);
    if (!w) return 0;
    Value anims = ReadField(*w, "Animations");
    const Value* player = RecordField(anims, playerField);
    const Value* clip = RecordField(anims, "anim_Undraw");
    auto* clips = player ? dynamic_cast<ClipPlayer*>(player->AsObject()) : nullptr;
    if (!clips || !clip || !clips->HasClip(clip->s)) return 0;
    return clips->GetClipLength(clip->s);
}

}  // namespace

void NVX_Flashlight::Awake() {
    if (!FlashLight) FlashLight = gameObject().GetComponentInChildren<Light>(true);
    if (Light* l = FlashLight.get()) {
        if (lightIntensity <= 0) lightIntensity = l->intensity;
        l->SetEnabled(lightOn);
    }
}

void NVX_Flashlight::PlaySound(const AudioClipRef& clip) {
    if (AudioSource* src = Sounds.sfx_audioSource.get(); src && clip) src->PlayOneShot(clip, Sounds.sfx_Volume);
}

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

void NVX_Flashlight::SetLight(bool on) {
    lightOn = on;
    if (Light* l = FlashLight.get()) l->SetEnabled(on);
    UpdateIntensity();
}

void NVX_Flashlight::DrawFlashlight() {
    if (!gameObject().activeInHierarchy()) return;
    StopSequence(putdownSeq_);
    usingFlashlight = true;
    switching_ = true;
    StopSequence(drawSeq_);
    drawSeq_ = StartSequence(DrawRoutine());
}

Sequence NVX_Flashlight::DrawRoutine() {
    if (Component* manager = WeaponsManager()) {
        const int kind = ItemKind(ReadField(*manager, "activeItemType"));
        auto* slot = dynamic_cast<GameObject*>(GameObject::AdaptObject(ReadField(*manager, "activeSlot").AsObject()));
        if (kind >= 1 && kind <= 3) {
            WriteField(*manager, "switching", Value(true));
            float wait = 0;
            if (slot) {
                slot->SendMessage(kind == 3 ? "_UndrawMelee" : "PutdownGun");
                wait = UndrawClipLength(*slot, kind);
            }
            co_await WaitSeconds(wait);
            if (Component* m = WeaponsManager()) {
                WriteField(*m, "switching", Value(false));
                // As ResetItem(false, none, 0, None): the hands are empty now.
                WriteField(*m, "activeSlot", Value::ObjectRef(0));
                WriteField(*m, "activeItemSlot", Value(0));
                WriteField(*m, "usingItem", Value(false));
                WriteField(*m, "activeItemType", Value(0));
            }
        }
    }
    Animations.state_Draw = true;
    ShowArms(true);
    PlayClip(Animations.anim_Draw);
    PlaySound(Sounds.sfx_Draw);
    co_await WaitSeconds(std::max(0.0f, DrawLenght - kDrawLead));
    Animations.state_Draw = false;
    SetLight(true);
    if (Behaviour* f = flickerBehaviour.get()) f->SetEnabled(useFlickering);
    switching_ = false;
}

void NVX_Flashlight::PutdownFlashlight() {
    if (!gameObject().activeInHierarchy()) return;
    StopSequence(drawSeq_);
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
    if (currentHealth < quarter) {
        // A weak battery: dimmer the emptier it gets, and never steady.
        noise_ = noise_ * 1664525u + 1013904223u;
        const float r = float(noise_ >> 8) / float(1 << 24);
        level = (quarter > 0 ? currentHealth / quarter : 0) * (0.55f + 0.45f * r);
    }
    l->intensity = lightIntensity * level;
}

void NVX_Flashlight::UpdateLocomotion() {
    if (Animations.state_Draw || Animations.state_Undraw) return;
    const auto* fpc = gameObject().GetComponentInParent<FirstPersonController>();
    const CharacterController* cc = fpc ? fpc->m_CharacterController.get() : nullptr;
    const Vec3 v = cc ? cc->velocity() : Vec3(0);
    const bool moving = glm::dot(v, v) > 0;
    const bool run = moving && fpc->isRunning && fpc->CanRun;
    const bool was[3] = {Animations.state_Walk, Animations.state_Run, Animations.state_Idle};
    Animations.state_Walk = moving && !run;
    Animations.state_Run = run;
    Animations.state_Idle = !moving;
    if (!usingFlashlight) return;
    if (Animations.state_Walk && !was[0]) PlayClip(Animations.anim_Walk);
    else if (Animations.state_Run && !was[1]) PlayClip(Animations.anim_Run);
    else if (Animations.state_Idle && !was[2]) PlayClip(Animations.anim_Idle);
}

void NVX_Flashlight::Update() {
    if (hasFlashlight && !switching_ && !InteractionBlocksInput() && Input::GetButtonDown("Flashlight")) SwitchFlashlight();
    if (!std::isfinite(currentHealth)) currentHealth = 0;
    if (lightOn) currentHealth -= decreaseSpeed * Time::deltaTime;
    currentHealth = std::clamp(currentHealth, 0.0f, std::max(0.0f, maxHealth));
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
