/*
 * Unlocks a zone door and removes the key when an object tagged PlayerTag enters the trigger; the
 * door itself opens later, on its own trigger.
 */
#include "game/inventory/KeyScript.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "game/inventory/DoorScript.h"

using namespace eng;

void KeyScript::GetKey() {
    if (taken_) return;
    DoorScript* door = Door.get() ? Door->GetComponent<DoorScript>() : nullptr;
    if (!door) {
        // Taking the key would lose it: the door it should open is not there.
        Log::Warning("KeyScript {}: no DoorScript on its Door; the key stays", gameObject().name());
        return;
    }
    // Set only after the door is found, so a failed try can be repeated; from here on it stops a
    // second call.
    taken_ = true;
    door->keySystem.isUnlock = true;
    Destroy(&gameObject());
}

void KeyScript::OnTriggerEnter(Collider* other) {
    if (other->gameObject().CompareTag(PlayerTag)) GetKey();
}

ENG_REGISTER(KeyScript)
void KeyScript::Bind(ClassBuilder<KeyScript>& c) {
    c.field("PlayerTag", &KeyScript::PlayerTag).field("Door", &KeyScript::Door).op("GetKey", &KeyScript::GetKey);
}
