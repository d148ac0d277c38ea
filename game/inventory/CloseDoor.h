#pragma once
// Shuts its door before the first frame if the scene left it open.
#include "engine/scene/Behaviour.h"
#include "game/inventory/NVX_NormalDoor.h"

class CloseDoor : public eng::Behaviour {
    ENG_CLASS(CloseDoor, eng::Behaviour)
public:
    eng::Ref<NVX_NormalDoor> Door;
    void Start() override;
};
