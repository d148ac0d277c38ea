#pragma once
// The melee weapon. The draw shows its model and marks it active after the draw clip, the
// put-away hides it after the undraw clip. In hand, "WeaponShoot" swings it, the two attack clips
// in turn: part way into the swing a short ray from the holder along the blade finds what it
// strikes, the hit table of the guns deals the damage and the hit marker (a blade sets off no
// barrel and leaves no bullet mark), and the hit particles of the surface or of flesh show. It
// makes no sound a clown hears.
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/kit/HeldWeapon.h"

struct Melee_Animations {
    bool state_Walk = false, state_Run = false, state_Idle = false, state_Draw = false, state_Undraw = false,
         state_Attack1 = false, state_Attack2 = false;
    eng::Ref<eng::ClipPlayer> AnimationsSource;
    std::string anim_Walk = "Walk", anim_Run = "Run", anim_Idle = "Idle", anim_Draw = "Draw", anim_Undraw = "Undraw",
                anim_Attack1 = "Attack1", anim_Attack2 = "Attack2";
    static void BindRecord(eng::RecordBuilder<Melee_Animations>& r);
};

struct Melee_SFX {
    std::vector<eng::AudioClipRef> sfx_Attack;
    eng::AudioClipRef sfx_Draw, sfx_Undraw;
    float sfx_Volume = 1;
    eng::Ref<eng::AudioSource> sfx_audioSource;
    static void BindRecord(eng::RecordBuilder<Melee_SFX>& r);
};

struct Melee_HitParticles {
    eng::TemplateRef hit_Default, hit_Metal, hit_Concrete, hit_Dirt, hit_Wood, hit_Blood;
    static void BindRecord(eng::RecordBuilder<Melee_HitParticles>& r);
};

class FirstPersonController;
class NVX_Hiding;

class NVX_MeleeWeapon : public eng::Behaviour, public HeldWeapon {
    ENG_CLASS(NVX_MeleeWeapon, eng::Behaviour)
public:
    bool isActive = false;
    bool isSwitching = false;
    Melee_Animations Animations;
    Melee_SFX Sounds;
    Melee_HitParticles HitParticles;
    int damage = 35;                 // per strike
    float range = 1.6f;              // reach of the strike ray, units
    float force = 60;                // push on a struck rigid body
    float hitDelay = 0.18f;          // seconds into the swing at which the blade strikes
    float attackRate = 0.55f;        // least seconds from one swing to the next
    int layerMask = eng::layers::kDefaultRaycastLayers;
    bool isAttacking = false;        // internal: a swing runs
    int attackCount = 0;             // internal: swings so far (even: Attack1, odd: Attack2)
    float nextAttackTime = 0;        // internal: game time before which no swing starts
    int hitCount = 0;                // internal: strikes that met something
    eng::Ref<FirstPersonController> fpc;
    eng::Ref<NVX_Hiding> playerHiding;

    void _DrawMelee();
    void _UndrawMelee();
    // The strike of a swing: true when the ray met something.
    bool Strike();

    float DrawClipLength() const override;
    float UndrawClipLength() const override;
    void PutAway() override { _UndrawMelee(); }

    void Start() override;
    void Update() override;

private:
    eng::Sequence DrawRoutine();
    eng::Sequence UndrawRoutine();
    eng::Sequence Attack();
    void StopAttack();
    void RequestClips();
    float ClipLength(const std::string& name) const;
    void PlaySound(const eng::AudioClipRef& clip);
    eng::SequenceHandle seq_, attackSeq_;
};
