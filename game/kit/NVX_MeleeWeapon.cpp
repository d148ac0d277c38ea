/*
 * Runs a held blade through three sequences: draw, put-away and swing. The draw and put-away share
 * seq_, so starting one stops the other, while a swing has its own handle in attackSeq_. Update
 * starts swings and otherwise keeps the movement clip in step with the player; isActive and
 * isSwitching decide whether it does either. A stopped sequence does not run its closing lines, so
 * whoever stops one must also reset the flags it had raised.
 */
#include "game/kit/NVX_MeleeWeapon.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_AIZombieStateMachine.h"
#include "game/inventory/NVX_Hiding.h"
#include "game/inventory/NVX_UsableItemId.h"
#include "game/kit/FirstPersonController.h"
#include "game/weapons/EffectPool.h"
#include "game/weapons/GunShot.h"

using namespace eng;

// Gives 0 when the player or the clip is missing, so the sequences that wait on a length go on
// without an animation.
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
    // A put-away during the draw wins: the draw must not mark a holstered weapon active. A swing
    // in flight ends with it: a holstered blade strikes nothing.
    StopSequence(seq_);
    StopAttack();
    // DrawRoutine was stopped before it could clear this itself.
    Animations.state_Draw = false;
    seq_ = StartSequence(UndrawRoutine());
}

// The model is switched on before its clip is played. The weapon counts as switching from the
// first step but becomes active only after the wait, so it cannot swing halfway through the draw.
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

// isActive stays true until the clip has run out; it is isSwitching that keeps Update from
// starting a swing meanwhile.
Sequence NVX_MeleeWeapon::UndrawRoutine() {
    isSwitching = true;
    Animations.state_Undraw = true;
    if (ClipPlayer* p = Animations.AnimationsSource.get(); p && p->HasClip(Animations.anim_Undraw))
        p->CrossFade(Animations.anim_Undraw, 0.3f, PlayMode::StopAll);
    PlaySound(Sounds.sfx_Undraw);
    co_await WaitSeconds(UndrawClipLength());
    // Fetched again rather than kept across the wait, because the clip player may have gone in the
    // meantime.
    if (ClipPlayer* p = Animations.AnimationsSource.get()) {
        // Hiding the object that carries this behaviour would end the sequence early.
        if (&p->gameObject() != &gameObject()) p->gameObject().SetActive(false);
    }
    isActive = false;
    isSwitching = false;
    Animations.state_Undraw = false;
}

// References that are already set are kept; only empty ones are looked up.
void NVX_MeleeWeapon::Start() {
    if (!fpc) fpc = FindObjectOfType<FirstPersonController>();
    if (!playerHiding)
        if (GameObject* p = Find("Player")) playerHiding = p->GetComponent<NVX_Hiding>();
}

void NVX_MeleeWeapon::Update() {
    // Copied before the early return below, so the item also learns that the weapon is no longer
    // active.
    if (auto* id = GetComponent<NVX_UsableItemId>()) id->itemActive = isActive;
    if (!isActive || isSwitching) return;
    const FirstPersonController* f = fpc.get();
    const bool hiding = playerHiding && playerHiding->Hiding;
    // Only a press made in a frame that passes every check counts; one made during a swing is not
    // stored for later. Hiding, standing on a ladder and a blocking interaction each refuse the
    // swing.
    if (!isAttacking && !InteractionBlocksInput() && !hiding && !(f && f->m_onLadder) &&
        Input::GetButtonDown("WeaponShoot") && Time::time >= nextAttackTime)
        attackSeq_ = StartSequence(Attack());
    RequestClips();
}

// Picks one looping clip for run, walk or idle. It stays out while a swing runs, since a
// cross-fade would cut off the attack clip.
void NVX_MeleeWeapon::RequestClips() {
    ClipPlayer* p = Animations.AnimationsSource.get();
    if (!p || !p->gameObject().activeInHierarchy() || isAttacking) return;
    Melee_Animations& a = Animations;
    const FirstPersonController* f = fpc.get();
    const CharacterController* cc = f ? f->m_CharacterController.get() : nullptr;
    const Vec3 v = cc ? cc->velocity() : Vec3(0);
    a.state_Run = f && f->isRunning && f->CanRun;
    // Any movement of the controller counts as walking, vertical movement included.
    a.state_Walk = !a.state_Run && glm::dot(v, v) > 0;
    a.state_Idle = !a.state_Run && !a.state_Walk;
    // A blocking interaction shows the idle clip even if the body is still moving.
    if (InteractionBlocksInput()) a.state_Idle = true, a.state_Walk = a.state_Run = false;
    const std::string& clip = a.state_Run ? a.anim_Run : a.state_Walk ? a.anim_Walk : a.anim_Idle;
    // Without the playing check the cross-fade would be started anew each frame.
    if (!p->HasClip(clip) || p->IsPlaying(clip)) return;
    p->SetClipWrapMode(clip, WrapMode::Loop);
    p->CrossFade(clip, 0.3f, PlayMode::StopAll);
}

// One swing: raise the flag, play clip and sound, wait for the blade to arrive, strike once, then
// wait out the clip. If it is stopped before the strike, nothing is hit, and StopAttack lowers the
// flags instead.
Sequence NVX_MeleeWeapon::Attack() {
    isAttacking = true;
    // The count goes up at the start, so a swing that is cut short still hands the next one the
    // other clip.
    const bool first = attackCount++ % 2 == 0;
    bool& flag = first ? Animations.state_Attack1 : Animations.state_Attack2;
    const std::string& clip = first ? Animations.anim_Attack1 : Animations.anim_Attack2;
    flag = true;
    const float length = ClipLength(clip);
    // The longer of the two rules: a clip of 0.8 s beats the default rate of 0.55, while one of
    // 0.4 s waits for 0.55.
    nextAttackTime = Time::time + std::max(attackRate, length);
    if (ClipPlayer* p = Animations.AnimationsSource.get(); p && p->HasClip(clip)) {
        // Both attack clips may have been left partway by an earlier swing, so each starts from
        // its beginning.
        p->Rewind(clip);
        p->Play(clip, PlayMode::StopAll);
    }
    // An empty list has no index to draw, hence the check.
    if (!Sounds.sfx_Attack.empty()) PlaySound(Sounds.sfx_Attack[size_t(Random::Range(0, int(Sounds.sfx_Attack.size())))]);
    co_await WaitSeconds(hitDelay);
    Strike();
    // What is left of the clip: 0.8 s less 0.18 leaves 0.62. A clip shorter than hitDelay, or
    // none, gives 0 instead of a negative wait, so the strike still takes place.
    co_await WaitSeconds(std::max(0.0f, length - hitDelay));
    flag = false;
    isAttacking = false;
}

// Does by hand what the end of Attack would have done. nextAttackTime is left alone, so cutting a
// swing short does not bring the next one forward.
void NVX_MeleeWeapon::StopAttack() {
    StopSequence(attackSeq_);
    Animations.state_Attack1 = Animations.state_Attack2 = false;
    isAttacking = false;
}

// Casts from the parent's position but along the weapon's own forward direction; without a parent
// it starts at the weapon itself.
bool NVX_MeleeWeapon::Strike() {
    const Transform* holder = transform().parent();
    const Vec3 origin = holder ? holder->position() : transform().position();
    const Vec3 dir = transform().forward();
    RaycastHit hit;
    // A hit that carries no object is treated as a miss and leaves hitCount unchanged.
    if (!Physics::Raycast(origin, dir, range, layerMask, hit) || !hit.gameObject) return false;
    GameObject* g = hit.gameObject;
    // The zombie is looked for on the struck object and up through its parents, the clown on the
    // struck object alone. This must be settled before the hit table runs.
    const bool flesh = g->GetComponentInParent<NVX_AIZombieStateMachine>() || g->GetComponent<ScaryClownAI>();
    const std::string& tag = g->tag();
    const Melee_HitParticles& fx = HitParticles;
    // Flesh outranks the surface tag, and an unlisted tag falls to hit_Default. A known surface
    // whose own template is empty shows nothing; it does not fall back to the default.
    const TemplateRef& particles = flesh                ? fx.hit_Blood
                                   : tag == "Metal"     ? fx.hit_Metal
                                   : tag == "Concrete"  ? fx.hit_Concrete
                                   : tag == "Dirt"      ? fx.hit_Dirt
                                   : tag == "Wood"      ? fx.hit_Wood
                                                        : fx.hit_Default;
    const Vec3 point = hit.point, normal = hit.normal;   // the table may destroy what was struck
    gunshot::Shot shot;
    shot.weapon = &gameObject();
    shot.damage = damage;
    shot.force = force;
    shot.range = range;
    shot.layerMask = layerMask;
    shot.setsOffBarrels = false;
    gunshot::ApplyHitTable(hit, dir, dir, shot);
    if (particles)
        EffectPool::Current().Show(particles, point, gunshot::FacingOut(normal), EffectPool::LifetimeOf(*particles.get(), 1));
    ++hitCount;
    return true;
}

// The names are plain strings, so renaming a member does not rename its registered field.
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
    using M = NVX_MeleeWeapon;
    // The sequence handles are not registered here; they belong to the running object alone.
    c.field("isActive", &M::isActive)
        .field("isSwitching", &M::isSwitching)
        .field("Animations", &M::Animations)
        .field("Sounds", &M::Sounds)
        .field("HitParticles", &M::HitParticles)
        .field("damage", &M::damage)
        .field("range", &M::range)
        .field("force", &M::force)
        .field("hitDelay", &M::hitDelay)
        .field("attackRate", &M::attackRate)
        .field("layerMask", &M::layerMask)
        .field("isAttacking", &M::isAttacking)
        .field("attackCount", &M::attackCount)
        .field("nextAttackTime", &M::nextAttackTime)
        .field("hitCount", &M::hitCount)
        .field("fpc", &M::fpc)
        .field("playerHiding", &M::playerHiding)
        .op("_DrawMelee", &M::_DrawMelee)
        .op("_UndrawMelee", &M::_UndrawMelee);
}
