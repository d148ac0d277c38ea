/*
 * Activates the listed objects when a collider tagged "Player" enters; other colliders are
 * ignored, and nothing here switches the objects off again.
 */
#include "game/puzzles/EnableOnPlayerTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

using namespace eng;

void EnableOnPlayerTrigger::Start() {
    auto* c = gameObject().GetComponent<Collider>();
    // Looks only at the Collider on this same object, and reports a missing or solid one without
    // disabling the behaviour.
    if (!c || !c->isTrigger) Log::Warning("EnableOnPlayerTrigger {}: no trigger volume; the player can never enter it", gameObject().name());
}

void EnableOnPlayerTrigger::OnTriggerEnter(Collider* other) {
    if (!other->gameObject().CompareTag("Player")) return;
    for (auto& g : ToEnable)
        if (GameObject* o = g.get()) o->SetActive(true);
}

ENG_REGISTER(EnableOnPlayerTrigger)
void EnableOnPlayerTrigger::Bind(ClassBuilder<EnableOnPlayerTrigger>& c) { c.field("ToEnable", &EnableOnPlayerTrigger::ToEnable); }
