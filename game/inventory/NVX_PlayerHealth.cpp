/*
 * Keeps the health points and turns them into sounds, a bar fill and finally death. TakeDamage
 * clamps and kills at once, while SetHealth and FallingDamage only change the number and leave the
 * limits and the death check to the next Update. Every path to death ends in Die, which runs once,
 * guarded by dead_.
 */
#include "game/inventory/NVX_PlayerHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"

using namespace eng;

namespace {
// Stops NaN and infinity before they reach Health. A NaN would fail both comparisons in Update, so
// the player could neither be capped nor die.
bool Usable(float v, const char* op) {
    if (std::isfinite(v)) return true;
    Log::Warning("NVX_PlayerHealth.{}: {} is not a number of health points; ignored", op, v);
    return false;
}
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void NVX_PlayerHealth::SetHealth(float value) {
    if (!Usable(value, "SetHealth")) return;
    Health = value;
    // The fill is measured against 100, not maxHealth: a player with 150 points gets a fill of
    // 1.5.
    fillValue = Health / 100;
}

void NVX_PlayerHealth::TakeDamage(float amount) {
    if (dead_ || !Usable(amount, "TakeDamage")) return;
    // Clamped here because the death check follows at once: 10 points less 25 gives 0, not -15.
    Health = std::max(Health - amount, 0.0f);
    fillValue = Health / 100;
    PlayHurt();
    if (Health <= 0) Die();
}

void NVX_PlayerHealth::FallingDamage(float amount) {
    if (dead_ || !useFallingDamage || !Usable(amount, "FallingDamage")) return;
    // Goes below zero on purpose of order: 20 points less a fall of 50 stays at -30 until Update
    // sets it to zero and calls Die.
    Health -= amount;
    fillValue = Health / 100;
    PlayHurt();
}

void NVX_PlayerHealth::Die() {
    // A second blow in the same frame must not leave a second corpse.
    if (dead_) return;
    dead_ = true;
    // The pose is read and the corpse placed before the player's object is destroyed.
    Transform& t = transform();
    if (Template* corpse = deadReplacement.get()) Instantiate(*corpse, t.position(), t.rotation());
    else Log::Warning("{} died without a deadReplacement: no corpse left", gameObject().name());
    Destroy(&gameObject());
    // Whatever killed him, the day ends; otherwise a bomb or a fall would leave the run stuck.
    if (auto* day = FindObjectOfType<GamePlayController>()) day->PlayerDidDie();
}

void NVX_PlayerHealth::PlayHurt() {
    AudioSource* src = Hurts_audioSource.get();
    if (!src || HurtsSounds.empty()) return;
    src->PlayOneShot(HurtsSounds[size_t(Random::Range(0, int(HurtsSounds.size())))], Hurts_volume);
}

void NVX_PlayerHealth::GetPlayer() {
    GameObject* player = FindWithTag("Player");
    // Without a player the controller is null, and Update then lets the wind fade out.
    controller = player ? player->GetComponent<CharacterController>() : nullptr;
}

void NVX_PlayerHealth::OnEnable() { GetPlayer(); }

void NVX_PlayerHealth::Start() {
    AudioSource* heart = Heart_audioSource.get();
    // A heart source that already plays is left alone, so its beat does not start over.
    if (heart && HeartSound && !heart->isPlaying()) {
        heart->clip = HeartSound;
        heart->loop = true;
        heart->Play();
    }
}

void NVX_PlayerHealth::Update() {
    const float dt = Time::deltaTime;
    if (Regeneration) Health += dt * RegenerationSpeed;
    // The heartbeat grows as health drops: with maxHealth 100, 30 points give a volume of 0.7 and
    // full health gives silence. Health is not yet limited here, so the volume is clamped itself.
    if (AudioSource* heart = Heart_audioSource.get()) heart->volume = std::clamp((maxHealth - Health) / 100, 0.0f, 1.0f);
    if (Health >= maxHealth) {
        Health = maxHealth;
    } else if (Health <= 0) {
        Health = 0;
        Die();
    }
    fillValue = Health / 100;

    CharacterController* cc = controller.get();
    // The wind rises only when falling faster than 5 units per second, and it fades six times as
    // quickly as it builds. At 60 frames per second, one falling frame takes vol from 0 to about
    // 0.008.
    if (cc && cc->velocity().y < -5) vol = Lerp(vol, 1, 0.5f * dt);
    else vol = Lerp(vol, 0, 3 * dt);
    if (AudioSource* wind = Falling_audioSource.get()) {
        wind->volume = vol;
        // The pitch follows the volume, from 1 in silence to 2 at full wind.
        wind->pitch = vol + 1;
    }
}

ENG_REGISTER(NVX_PlayerHealth)
void NVX_PlayerHealth::Bind(ClassBuilder<NVX_PlayerHealth>& c) {
    c.field("Health", &NVX_PlayerHealth::Health)
        .field("maxHealth", &NVX_PlayerHealth::maxHealth)
        .field("Regeneration", &NVX_PlayerHealth::Regeneration)
        .field("RegenerationSpeed", &NVX_PlayerHealth::RegenerationSpeed)
        .field("fillValue", &NVX_PlayerHealth::fillValue)
        .field("useFallingDamage", &NVX_PlayerHealth::useFallingDamage)
        .field("FallingDamageMultiplier", &NVX_PlayerHealth::FallingDamageMultiplier)
        .field("vol", &NVX_PlayerHealth::vol)
        .field("HeartSound", &NVX_PlayerHealth::HeartSound)
        .field("Heart_audioSource", &NVX_PlayerHealth::Heart_audioSource)
        .field("HurtsSounds", &NVX_PlayerHealth::HurtsSounds)
        .field("Hurts_audioSource", &NVX_PlayerHealth::Hurts_audioSource)
        .field("Hurts_volume", &NVX_PlayerHealth::Hurts_volume)
        .field("Falling_audioSource", &NVX_PlayerHealth::Falling_audioSource)
        .field("deadReplacement", &NVX_PlayerHealth::deadReplacement)
        .field("HUD_Health", &NVX_PlayerHealth::HUD_Health)
        .field("HUDicon", &NVX_PlayerHealth::HUDicon)
        .field("vignetteEffect", &NVX_PlayerHealth::vignetteEffect)
        .field("controller", &NVX_PlayerHealth::controller)
        .op("SetHealth", &NVX_PlayerHealth::SetHealth)
        .op("TakeDamage", &NVX_PlayerHealth::TakeDamage)
        .op("FallingDamage", &NVX_PlayerHealth::FallingDamage)
        .op("Die", &NVX_PlayerHealth::Die)
        .op("GetPlayer", &NVX_PlayerHealth::GetPlayer);
}
