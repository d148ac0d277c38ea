#pragma once
// A door that unlocks itself once another door has been unlocked.
#include "engine/scene/Behaviour.h"
#include "game/inventory/NVX_NormalDoor.h"

class UnlockWhenUnlocked : public eng::Behaviour {
    ENG_CLASS(UnlockWhenUnlocked, eng::Behaviour)
public:
    eng::Ref<NVX_NormalDoor> SelfDoor;    // the door on the same object when not configured
    eng::Ref<NVX_NormalDoor> OtherDoor;
    void Start() override;
    void LateUpdate() override;
};
