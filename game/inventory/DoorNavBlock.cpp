/*
 * Compares the door's lock mode with the state last applied, and on a change marks or unmarks the
 * colliders and rebuilds the navigation mesh. The applied state is kept in blocking, so the build
 * runs once per change and not in every frame.
 */
#include "game/inventory/DoorNavBlock.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"

using namespace eng;

bool DoorNavBlock::Shut() const {
    const NVX_NormalDoor* d = Door.get();
    return d && (d->TypeOfSafe == SafeMode::Locked || d->TypeOfSafe == SafeMode::Jammed);
}

void DoorNavBlock::Apply(bool block) {
    blocking = block;
    if (NVX_NormalDoor* d = Door.get())
        for (Collider* c : d->gameObject().GetComponentsInChildren<Collider>(true))
            if (!c->isTrigger) c->carveNavMesh = block;
}

void DoorNavBlock::Awake() {
    if (!Door) Door = GetComponent<NVX_NormalDoor>();
    if (!Door) {
        Log::Warning("DoorNavBlock on {} has no door", gameObject().name());
        return;
    }
    Apply(Shut());
}

void DoorNavBlock::Update() {
    if (!Door || Shut() == blocking) return;
    Apply(!blocking);
    // With no mesh yet the build is skipped; the colliders are already marked for a later one.
    if (NavMeshSystem* nav = NavMeshSystem::Current(); nav && nav->hasMesh()) nav->Build();
}

ENG_REGISTER(DoorNavBlock)
void DoorNavBlock::Bind(eng::ClassBuilder<DoorNavBlock>& c) {
    c.field("Door", &DoorNavBlock::Door).field("blocking", &DoorNavBlock::blocking);
}
