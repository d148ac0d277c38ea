/*
 * Plays the kill as a timed sequence that needs no further calls: StartFinalAttack starts the
 * animation, turns the player's view and schedules the other three methods by name. With the
 * default values the hit comes after 1 s, the failed game is reported after 3 s and the saw stops
 * after 5 s. Each scheduled name is also registered in Bind, so a renamed method must be changed
 * in both places.
 */
#include "game/enemy/FinalAttack.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"
#include "game/enemy/DeathLook.h"
#include "game/inventory/NVX_PlayerHealth.h"

using namespace eng;

void FinalAttack::StartFinalAttack() {
    for (auto& g : ToDisableOnDeath)
        if (GameObject* o = g.get()) o->SetActive(false);
    if (Animator* a = GetComponent<Animator>()) a->SetBool("Attack", true);
    Invoke("LevelDidFailed", AttackDuration);
    Invoke("Hit", HitDelay);
    Invoke("TurnOffSaw", kSawOffDelay);
    // Inside this class the member DeathLook hides the class of the same name, hence the leading
    // colons.
    if (GameObject* player = Find("Player"))
        if (auto* look = player->GetComponent<::DeathLook>()) look->SetTargetAndStart(DeathLook.get());
}

void FinalAttack::Hit() {
    if (auto* health = FindObjectOfType<NVX_PlayerHealth>()) health->TakeDamage(kHitDamage);
}

void FinalAttack::TurnOffSaw() {
    if (ChainSaw* saw = Saw.get()) saw->Off();
}

void FinalAttack::LevelDidFailed() {
    if (auto* controller = FindObjectOfType<GamePlayController>()) controller->GameDidFailed();
}

ENG_REGISTER(FinalAttack)
void FinalAttack::Bind(ClassBuilder<FinalAttack>& c) {
    c.field("AttackDuration", &FinalAttack::AttackDuration)
        .field("HitDelay", &FinalAttack::HitDelay)
        .field("ToDisableOnDeath", &FinalAttack::ToDisableOnDeath)
        .field("Saw", &FinalAttack::Saw)
        .field("DeathLook", &FinalAttack::DeathLook)
        .op("StartFinalAttack", &FinalAttack::StartFinalAttack)
        .op("Hit", &FinalAttack::Hit)
        .op("TurnOffSaw", &FinalAttack::TurnOffSaw)
        .op("LevelDidFailed", &FinalAttack::LevelDidFailed);
}
