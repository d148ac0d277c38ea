/*
 * Polls a door each frame and activates the listed objects for as long as it reports open. Closing
 * the door does not switch them off again.
 */
#include "game/puzzles/EnableWhenOpen.h"

#include "engine/scene/Engine.h"

using namespace eng;

void EnableWhenOpen::Awake() {
    if (!Door) Door = gameObject().GetComponent<NVX_NormalDoor>();
}

void EnableWhenOpen::Update() {
    NVX_NormalDoor* door = Door.get();
    if (!door) {
        // warned_ limits the message to one, as this runs every frame.
        if (!warned_) Log::Warning("EnableWhenOpen {}: no Door to watch", gameObject().name());
        warned_ = true;
        return;
    }
    if (!door->IsOpen()) return;
    for (auto& g : Objects)
        if (GameObject* o = g.get()) o->SetActive(true);
    // Removes only this behaviour; the object and its door stay.
    if (SelfDestruct) Destroy(this);
}

ENG_REGISTER(EnableWhenOpen)
void EnableWhenOpen::Bind(ClassBuilder<EnableWhenOpen>& c) {
    c.field("Door", &EnableWhenOpen::Door)
        .field("Objects", &EnableWhenOpen::Objects)
        .field("SelfDestruct", &EnableWhenOpen::SelfDestruct);
}
