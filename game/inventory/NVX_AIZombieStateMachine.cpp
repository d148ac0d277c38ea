/*
 * Turns a shot into a recorded hit, a push on the body part and a loss of health, with death as a
 * one-way step that stops all further hits at the door.
 */
#include "game/inventory/NVX_AIZombieStateMachine.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void NVX_AIZombieStateMachine::TakeDamage(Vec3 position, Vec3 force, int damage, Rigidbody* bodyPart, int hitDirection) {
    if (isDead) return;
    lastHitPosition = position;
    lastHitDirection = hitDirection;
    // One NaN or infinite component would spoil the body's motion, so such a push is dropped while
    // the damage below still counts.
    if (bodyPart && math::Finite(force) && math::Finite(position)) bodyPart->AddForceAtPosition(force, position, ForceMode::Impulse);
    // A hit of 0 or less still leaves its position, direction and push, but can't heal.
    if (damage <= 0) return;
    health -= damage;
    if (health > 0) return;
    // Overkill is cut off: health 30 with damage 50 gives -20, stored as 0.
    health = 0;
    isDead = true;
    if (auto* anim = gameObject().GetComponentInChildren<Animator>(true)) anim->SetBool("Dead", true);
    if (auto* agent = GetComponent<NavAgent>()) agent->isStopped = true;
}

ENG_REGISTER(NVX_AIZombieStateMachine)
void NVX_AIZombieStateMachine::Bind(ClassBuilder<NVX_AIZombieStateMachine>& c) {
    c.field("health", &NVX_AIZombieStateMachine::health)
        .field("isDead", &NVX_AIZombieStateMachine::isDead)
        .field("lastHitDirection", &NVX_AIZombieStateMachine::lastHitDirection)
        .field("lastHitPosition", &NVX_AIZombieStateMachine::lastHitPosition);
}
