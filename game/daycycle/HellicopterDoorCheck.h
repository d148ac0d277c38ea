#pragma once
// Watches the helicopter's door: shows the "locked" hint while it is locked, and once it has
// been unlocked switches on the next step of the escape and removes itself. A jammed door
// never releases it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_NormalDoor;

class HellicopterDoorCheck : public eng::Behaviour {
    ENG_CLASS(HellicopterDoorCheck, eng::Behaviour)
public:
    eng::Ref<NVX_NormalDoor> Door;
    eng::Ref<eng::GameObject> Obj;
    eng::Ref<eng::GameObject> DoorLocked;
    void Start() override;
    void Update() override;
};
