/*
 * Turns spent health into a single explosion that pushes bodies, damages neighbours and then
 * replaces the barrel. Neighbouring barrels are damaged by a direct call, so a chain reaction runs
 * nested inside the first barrel's Explode.
 */
#include "game/kit/NVX_ExplodingBarrel.h"

#include <set>

#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "game/kit/Breakage.h"

using namespace eng;

void NVX_ExplodingBarrel::applyDamageExplosive(int damage) {
    if (exploded || damage <= 0) return;
    health -= damage;
    if (health <= 0) Explode();
}

void NVX_ExplodingBarrel::Explode() {
    if (exploded) return;
    // Set before any damage goes out: a neighbour set off in turn can reach back here, and without
    // the flag the two would call each other endlessly.
    exploded = true;
    health = 0;
    const Vec3 centre = transform().position();
    Log::Info("Barrel exploded");
    // Several colliders can share one body or object. The sets make each count once, so a crate
    // with three colliders takes 100 damage, not 300.
    std::set<Rigidbody*> pushed;
    std::set<GameObject*> hurt;
    for (Collider* c : Physics::OverlapSphere(centre, radius)) {
        if (Rigidbody* body = c->attachedRigidbody(); body && pushed.insert(body).second)
            body->AddExplosionForce(explosionForce, centre, radius, upwardsModifier, ForceMode::Impulse);
        GameObject& g = c->gameObject();
        if (&g == &gameObject() || !hurt.insert(&g).second) continue;
        if (auto* other = g.GetComponent<NVX_ExplodingBarrel>()) {
            // With the defaults, 100 damage against 30 health sets the neighbour off at once,
            // before this loop goes on.
            if (!other->exploded) other->applyDamageExplosive(explosionDamage);
        } else {
            g.SendMessage("applyDamage", Value(explosionDamage));
        }
    }
    // Comes last because the loop still compares each hit object with this one.
    breakage::Break(gameObject(), explosionEffect, explosionSound);
}

ENG_REGISTER(NVX_ExplodingBarrel)
void NVX_ExplodingBarrel::Bind(ClassBuilder<NVX_ExplodingBarrel>& c) {
    c.field("health", &NVX_ExplodingBarrel::health)
        .field("radius", &NVX_ExplodingBarrel::radius)
        .field("explosionForce", &NVX_ExplodingBarrel::explosionForce)
        .field("upwardsModifier", &NVX_ExplodingBarrel::upwardsModifier)
        .field("explosionDamage", &NVX_ExplodingBarrel::explosionDamage)
        .field("explosionEffect", &NVX_ExplodingBarrel::explosionEffect)
        .field("explosionSound", &NVX_ExplodingBarrel::explosionSound)
        .field("exploded", &NVX_ExplodingBarrel::exploded)
        .op("applyDamageExplosive", &NVX_ExplodingBarrel::applyDamageExplosive)
        .op("Explode", &NVX_ExplodingBarrel::Explode);
}
