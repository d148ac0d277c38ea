#pragma once
// Activates its objects while its door is open; with SelfDestruct only the first time.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/NVX_NormalDoor.h"

class EnableWhenOpen : public eng::Behaviour {
    ENG_CLASS(EnableWhenOpen, eng::Behaviour)
public:
    eng::Ref<NVX_NormalDoor> Door;        // the door on the same object when not configured
    eng::RefList<eng::GameObject> Objects;
    bool SelfDestruct = false;
    void Awake() override;
    void Update() override;

private:
    bool warned_ = false;
};
