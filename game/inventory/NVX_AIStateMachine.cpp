/*
 * Registers the root-motion counters, the cinematic flag and its switch with the engine; the logic
 * is inline in the class.
 */
#include "game/inventory/NVX_AIStateMachine.h"

#include "engine/scene/GameObject.h"

ENG_REGISTER(NVX_AIStateMachine)
void NVX_AIStateMachine::Bind(eng::ClassBuilder<NVX_AIStateMachine>& c) {
    // The cast at the end picks the setter, since the getter shares its name.
    c.field("_rootPositionRefCount", &NVX_AIStateMachine::_rootPositionRefCount)
        .field("_rootRotationRefCount", &NVX_AIStateMachine::_rootRotationRefCount)
        .field("_cinematicEnabled", &NVX_AIStateMachine::_cinematicEnabled)
        .op("cinematicEnabled", static_cast<void (NVX_AIStateMachine::*)(bool)>(&NVX_AIStateMachine::cinematicEnabled));
}
