/*
 * Swings a door leaf open once, when the player enters the trigger and the key system is unlocked.
 * OnTriggerEnter chooses between Open and the locked sound; once isOpen is set, both methods
 * return at once.
 */
#include "game/inventory/DoorScript.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/services/Tween.h"

using namespace eng;

void DoorScript::Start() {
    if (!aSource) aSource = GetComponent<AudioSource>();
}

void DoorScript::Open() {
    if (isOpen) return;
    isOpen = true;
    // With an empty Leaf the door object itself turns. The rotation is local, so openRotation is
    // relative to the parent, whichever way that faces.
    GameObject* leaf = Leaf.get() ? Leaf.get() : &gameObject();
    Tween::RotateTo(leaf, TweenArgs{.value = openRotation, .time = animationTime, .easeType = Ease::easeOutQuad, .isLocal = true});
    if (AudioSource* s = aSource.get(); s && OpenSound) s->PlayOneShot(OpenSound);
}

void DoorScript::OnTriggerEnter(Collider* other) {
    if (isOpen || !other->gameObject().CompareTag("Player")) return;
    // The lock is tested only on entering: a player standing inside when it unlocks must leave and
    // come in again.
    if (keySystem.isUnlock) {
        Open();
        return;
    }
    Log::Info("DoorScript {}: locked", gameObject().name());
    if (AudioSource* s = aSource.get(); s && LockedSound) s->PlayOneShot(LockedSound);
}

ENG_REGISTER(DoorScript)
void DoorScript::Bind(ClassBuilder<DoorScript>& c) {
    c.field("keySystem", &DoorScript::keySystem)
        .field("Leaf", &DoorScript::Leaf)
        .field("openRotation", &DoorScript::openRotation)
        .field("closedRotation", &DoorScript::closedRotation)
        .field("animationTime", &DoorScript::animationTime)
        .field("isOpen", &DoorScript::isOpen)
        .field("OpenSound", &DoorScript::OpenSound)
        .field("LockedSound", &DoorScript::LockedSound)
        .field("aSource", &DoorScript::aSource)
        .op("Open", &DoorScript::Open);
}
