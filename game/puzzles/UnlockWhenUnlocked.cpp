/*
 * Watches the other door in each frame and unlocks its own while that one is Open. It works from
 * the state rather than an event, so a door already open at the start counts too.
 */
#include "game/puzzles/UnlockWhenUnlocked.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void UnlockWhenUnlocked::Start() {
    if (!SelfDoor) SelfDoor = gameObject().GetComponent<NVX_NormalDoor>();
    if (!SelfDoor || !OtherDoor) Log::Warning("UnlockWhenUnlocked {}: needs its own door and the OtherDoor", gameObject().name());
}

void UnlockWhenUnlocked::LateUpdate() {
    NVX_NormalDoor* self = SelfDoor.get();
    NVX_NormalDoor* other = OtherDoor.get();
    // Only unlocks; it does not call PerformAction.
    if (self && other && other->TypeOfSafe == SafeMode::Open) self->UnlockDoor();
}

ENG_REGISTER(UnlockWhenUnlocked)
void UnlockWhenUnlocked::Bind(ClassBuilder<UnlockWhenUnlocked>& c) {
    c.field("SelfDoor", &UnlockWhenUnlocked::SelfDoor).field("OtherDoor", &UnlockWhenUnlocked::OtherDoor);
}
