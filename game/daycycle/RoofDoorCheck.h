#pragma once
// Watches the roof door: shows the "locked" hint while it is locked; once it has been unlocked,
// opens it if it is still closed, starts the next flythrough of the escape and removes itself.
// A jammed door never releases it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Flythrough.h"

class NVX_NormalDoor;

class RoofDoorCheck : public eng::Behaviour {
    ENG_CLASS(RoofDoorCheck, eng::Behaviour)
public:
    eng::Ref<NVX_NormalDoor> Door;
    eng::Ref<eng::Flythrough> Next;
    eng::Ref<eng::GameObject> DoorLocked;
    void Start() override;
    void Update() override;
};
