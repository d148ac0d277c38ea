/*
 * Runs a bomb from arming to its removal. Arming starts a timed sequence and the light and sound;
 * the sequence, or a direct call, ends in Explode. The blast first sends damage messages to what
 * it overlaps, then pushes the rigid bodies found by a second query, and last spawns the effect
 * and destroys the bomb. A flag makes the blast happen once, however many countdowns are running.
 */
#include "game/inventory/NVX_ClockBomb.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"

using namespace eng;

void NVX_ClockBomb::attiva() {
    ++countdowns_;
    StartSequence(Countdown());
    if (Light* l = armed_light.get()) l->SetEnabled(true);
    if (AudioSource* s = asource.get(); s && armedSound) {
        s->clip = armedSound;
        s->Play();
    }
}

Sequence NVX_ClockBomb::Countdown() {
    // Waits in steps of one second; a timeToExplode of 0 or less skips the loop and goes straight
    // to the explosion.
    for (int s = 0; s < timeToExplode; ++s) co_await WaitSeconds(1);
    Explode();
}

// Falls off linearly: radius 5, damage 100 and distance 2 give (1 - 0.4) * 100 = 60. The min keeps
// distances past the radius at 0 instead of negative, and the early return avoids dividing by a
// zero radius.
float NVX_ClockBomb::DamageAt(float d) const {
    if (ExplosionRadius <= 0) return 0;
    return (1 - std::min(1.0f, d / ExplosionRadius)) * ExplosionDamage;
}

void NVX_ClockBomb::Explode() {
    if (exploded_) return;
    // Set before any message goes out, so a receiver that calls Explode again in answer returns at
    // once.
    exploded_ = true;
    const Vec3 at = transform().position();
    Log::Info("Bomb {} exploded", gameObject().name());
    // Handles, not pointers: a receiver may destroy itself or others as it takes the blast.
    std::vector<Ref<Collider>> hit;
    for (Collider* c : Physics::OverlapSphere(at, ExplosionRadius)) hit.emplace_back(c);
    for (auto& h : hit) {
        Collider* c = h.get();
        if (!c || c->gameObject().IsDestroyed() || &c->gameObject() == &gameObject()) continue;
        // Measured to the nearest point of the collider rather than its centre, so a long wall
        // beside the bomb counts as close.
        const float d = glm::distance(at, c->ClosestPoint(at));
        const float damage = DamageAt(d);
        GameObject& g = c->gameObject();
        g.SendMessage("TakeDamage", Value(damage));
        g.SendMessage("applyDamageExplosive", Value(damage));
        // This receiver gets whole points, with the fraction cut off: 59.9 arrives as 59.
        g.SendMessage("applyDamage", Value(int(damage)));
        g.SendMessage("Shake", Value(ShakeValue));
    }
    // Queried afresh because the messages above may have destroyed objects or brought new ones
    // into the radius.
    for (Collider* c : Physics::OverlapSphere(at, ExplosionRadius))
        if (Rigidbody* body = c->attachedRigidbody(); body && !c->gameObject().IsDestroyed())
            body->AddExplosionForce(ExplosionForce, at, ExplosionRadius, 3);
    if (const Template* t = explosionParticle.get()) Instantiate(*t, at, transform().rotation());
    Destroy(&gameObject());
}

ENG_REGISTER(NVX_ClockBomb)
void NVX_ClockBomb::Bind(ClassBuilder<NVX_ClockBomb>& c) {
    c.field("timeToExplode", &NVX_ClockBomb::timeToExplode)
        .field("meshObj", &NVX_ClockBomb::meshObj)
        .field("explosionParticle", &NVX_ClockBomb::explosionParticle)
        .field("ExplosionRadius", &NVX_ClockBomb::ExplosionRadius)
        .field("ExplosionDamage", &NVX_ClockBomb::ExplosionDamage)
        .field("ShakeValue", &NVX_ClockBomb::ShakeValue)
        .field("ExplosionForce", &NVX_ClockBomb::ExplosionForce)
        .field("armed_light", &NVX_ClockBomb::armed_light)
        .field("armedSound", &NVX_ClockBomb::armedSound)
        .field("asource", &NVX_ClockBomb::asource)
        .field("activated", &NVX_ClockBomb::activated)
        .op("attiva", &NVX_ClockBomb::attiva)
        .op("Explode", &NVX_ClockBomb::Explode);
}
