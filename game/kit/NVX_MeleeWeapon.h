#pragma once
// The melee weapon, as far as the weapons manager draws and puts it away: the draw shows its
// model and marks it active after the draw clip, the put-away hides it after the undraw clip.
// Its attacks are the kit's own and not built here.
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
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

class NVX_MeleeWeapon : public eng::Behaviour, public HeldWeapon {
    ENG_CLASS(NVX_MeleeWeapon, eng::Behaviour)
public:
    bool isActive = false;
    bool isSwitching = false;
    Melee_Animations Animations;
    Melee_SFX Sounds;
    Melee_HitParticles HitParticles;

    void _DrawMelee();
    void _UndrawMelee();

    float DrawClipLength() const override;
    float UndrawClipLength() const override;
    void PutAway() override { _UndrawMelee(); }

    void Update() override;

private:
    eng::Sequence DrawRoutine();
    eng::Sequence UndrawRoutine();
    float ClipLength(const std::string& name) const;
    void PlaySound(const eng::AudioClipRef& clip);
    eng::SequenceHandle seq_;
};
