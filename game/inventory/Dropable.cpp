/*
 * Holds a body still until InteractDropable frees it, then turns each hard enough collision into a
 * sound and an alert to the clowns. Start makes the body kinematic and adds the audio source that
 * OnCollisionEnter plays.
 */
#include "game/inventory/Dropable.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/NVX_InteractObject.h"

using namespace eng;

void Dropable::Start() {
    if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    else Log::Warning("Dropable {}: no rigid body; it cannot fall", gameObject().name());
    auto* src = gameObject().AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->loop = false;
    src->clip = Clip;
    audioSource = src;
}

void Dropable::InteractDropable() {
    if (auto* body = GetComponent<Rigidbody>()) {
        // Gravity and contacts move the body only once it is no longer kinematic; waking it keeps
        // it from resting in the air.
        body->isKinematic = false;
        body->WakeUp();
    }
    if (auto* io = GetComponent<NVX_InteractObject>()) Destroy(io);
}

void Dropable::OnCollisionEnter(const Collision& collision) {
    const float speed = collision.relativeSpeed();
    // The limit itself is still quiet: with strength 10, a hit at 10 stops here, and one at 10.5
    // plays the clip and alerts.
    if (speed <= strength) {
        Log::Info("Not Enough Power {}", speed);
        return;
    }
    Log::Info("Play {}", speed);
    if (AudioSource* src = audioSource.get()) src->Play();
    for (ScaryClownAI* clown : FindObjectsOfType<ScaryClownAI>()) {
        Log::Info("Alerting Sounds");
        clown->gameObject().SendMessage("Alert");
    }
}

ENG_REGISTER(Dropable)
void Dropable::Bind(ClassBuilder<Dropable>& c) {
    c.field("strength", &Dropable::strength)
        .field("Clip", &Dropable::Clip)
        .field("audioSource", &Dropable::audioSource)
        .op("InteractDropable", &Dropable::InteractDropable);
}
