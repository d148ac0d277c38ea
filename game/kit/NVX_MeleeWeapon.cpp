#include "game/kit/NVX_MeleeWeapon.h"

#include "game/inventory/NVX_UsableItemId.h"

using namespace eng;

float NVX_MeleeWeapon::ClipLength(const std::string& name) const {
    const ClipPlayer* p = Animations.AnimationsSource.get();
    return p && p->HasClip(name) ? p->GetClipLength(name) : 0;
}
float NVX_MeleeWeapon::DrawClipLength() const { return ClipLength(Animations.anim_Draw); }
float NVX_MeleeWeapon::UndrawClipLength() const { return ClipLength(Animations.anim_Undraw); }

void NVX_MeleeWeapon::PlaySound(const AudioClipRef& clip) {
    if (AudioSource* src = Sounds.sfx_audioSource.get(); src && clip) src->PlayOneShot(clip, Sounds.sfx_Volume);
}

void NVX_MeleeWeapon::_DrawMelee() {
    if (!gameObject().activeInHierarchy()) return;
    StopSequence(seq_);
    seq_ = StartSequence(DrawRoutine());
}

void NVX_MeleeWeapon::_UndrawMelee() {
    if (!gameObject().activeInHierarchy()) return;
    // A put-away during the draw wins: the draw must not mark a holstered weapon active.
    StopSequence(seq_);
    Animations.state_Draw = false;
    seq_ = StartSequence(UndrawRoutine());
}

Sequence NVX_MeleeWeapon::DrawRoutine() {
    ClipPlayer* p = Animations.AnimationsSource.get();
    if (p) p->gameObject().SetActive(true);
    isSwitching = true;
    Animations.state_Draw = true;
    if (p && p->HasClip(Animations.anim_Draw)) p->Play(Animations.anim_Draw);
    PlaySound(Sounds.sfx_Draw);
    co_await WaitSeconds(DrawClipLength());
    Animations.state_Draw = false;
    isActive = true;
    isSwitching = false;
}

Sequence NVX_MeleeWeapon::UndrawRoutine() {
    isSwitching = true;
    Animations.state_Undraw = true;
    if (ClipPlayer* p = Animations.AnimationsSource.get(); p && p->HasClip(Animations.anim_Undraw))
        p->CrossFade(Animations.anim_Undraw, 0.3f, PlayMode::StopAll);
    PlaySound(Sounds.sfx_Undraw);
    co_await WaitSeconds(UndrawClipLength());
    if (ClipPlayer* p = Animations.AnimationsSource.get()) {
        // Hiding the object that carries this behaviour would end the sequence early.
        if (&p->gameObject() != &gameObject()) p->gameObject().SetActive(false);
    }
    isActive = false;
    isSwitching = false;
    Animations.state_Undraw = false;
}

void NVX_MeleeWeapon::Update() {
    if (auto* id = GetComponent<NVX_UsableItemId>()) id->itemActive = isActive;
}

void Melee_Animations::BindRecord(RecordBuilder<Melee_Animations>& r) {
    r.field("state_Walk", &Melee_Animations::state_Walk)
        .field("state_Run", &Melee_Animations::state_Run)
        .field("state_Idle", &Melee_Animations::state_Idle)
        .field("state_Draw", &Melee_Animations::state_Draw)
        .field("state_Undraw", &Melee_Animations::state_Undraw)
        .field("state_Attack1", &Melee_Animations::state_Attack1)
        .field("state_Attack2", &Melee_Animations::state_Attack2)
        .field("AnimationsSource", &Melee_Animations::AnimationsSource)
        .field("anim_Walk", &Melee_Animations::anim_Walk)
        .field("anim_Run", &Melee_Animations::anim_Run)
        .field("anim_Idle", &Melee_Animations::anim_Idle)
        .field("anim_Draw", &Melee_Animations::anim_Draw)
        .field("anim_Undraw", &Melee_Animations::anim_Undraw)
        .field("anim_Attack1", &Melee_Animations::anim_Attack1)
        .field("anim_Attack2", &Melee_Animations::anim_Attack2);
}

void Melee_SFX::BindRecord(RecordBuilder<Melee_SFX>& r) {
    r.field("sfx_Attack", &Melee_SFX::sfx_Attack)
        .field("sfx_Draw", &Melee_SFX::sfx_Draw)
        .field("sfx_Undraw", &Melee_SFX::sfx_Undraw)
        .field("sfx_Volume", &Melee_SFX::sfx_Volume)
        .field("sfx_audioSource", &Melee_SFX::sfx_audioSource);
}

void Melee_HitParticles::BindRecord(RecordBuilder<Melee_HitParticles>& r) {
    r.field("hit_Default", &Melee_HitParticles::hit_Default)
        .field("hit_Metal", &Melee_HitParticles::hit_Metal)
        .field("hit_Concrete", &Melee_HitParticles::hit_Concrete)
        .field("hit_Dirt", &Melee_HitParticles::hit_Dirt)
        .field("hit_Wood", &Melee_HitParticles::hit_Wood)
        .field("hit_Blood", &Melee_HitParticles::hit_Blood);
}

ENG_REGISTER(NVX_MeleeWeapon)
void NVX_MeleeWeapon::Bind(ClassBuilder<NVX_MeleeWeapon>& c) {
    c.field("isActive", &NVX_MeleeWeapon::isActive)
        .field("isSwitching", &NVX_MeleeWeapon::isSwitching)
        .field("Animations", &NVX_MeleeWeapon::Animations)
        .field("Sounds", &NVX_MeleeWeapon::Sounds)
        .field("HitParticles", &NVX_MeleeWeapon::HitParticles)
        .op("_DrawMelee", &NVX_MeleeWeapon::_DrawMelee)
        .op("_UndrawMelee", &NVX_MeleeWeapon::_UndrawMelee);
}
