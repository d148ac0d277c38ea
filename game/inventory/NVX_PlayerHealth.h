#pragma once
// The player's health: damage, falling damage, regeneration, the heartbeat and falling-wind
// sounds, and death, which leaves a corpse (tagged "DeadPlayer") in place of the player.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/kit/HudMeterSource.h"

class NVX_PlayerHealth : public eng::Behaviour, public HudMeterSource {
    ENG_CLASS(NVX_PlayerHealth, eng::Behaviour)
public:
    float Health = 100;
    float maxHealth = 100;
    bool Regeneration = false;
    float RegenerationSpeed = 0;          // points per second
    float fillValue = 0;                  // Health / 100: the health bar's fill
    bool useFallingDamage = false;
    float FallingDamageMultiplier = 0;    // read by the player controller for a fall's damage
    float vol = 0;                        // falling-wind volume
    eng::AudioClipRef HeartSound;
    eng::Ref<eng::AudioSource> Heart_audioSource;
    std::vector<eng::AudioClipRef> HurtsSounds;
    eng::Ref<eng::AudioSource> Hurts_audioSource;
    float Hurts_volume = 1;
    eng::Ref<eng::AudioSource> Falling_audioSource;
    eng::TemplateRef deadReplacement;
    eng::Ref<eng::Animator> HUD_Health;
    eng::Ref<eng::GameObject> HUDicon;
    float vignetteEffect = 0;
    eng::Ref<eng::CharacterController> controller;

    void SetHealth(float value);          // no clamping, no death check: the next frame does both
    void TakeDamage(float amount);
    void FallingDamage(float amount);
    void Die();
    void GetPlayer();
    float HudMeterValue() const override { return Health; }   // the health bar

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void PlayHurt();
    bool dead_ = false;
};
