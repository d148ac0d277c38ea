#pragma once
// The house's levers: each lever thrown on shows the footprint hint for a while; the final one
// unlocks and opens the cage.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/NVX_Drawer.h"

class Liverhandler : public eng::Behaviour {
    ENG_CLASS(Liverhandler, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> AllFootSteps;
    float FootStepsOnDuration = 10;
    eng::Ref<NVX_Drawer> CageDoor;

    void TurnOffFootSteps();
    void TurnOnFootSteps();
    void OnLeverTurnOn();
    void FinalLiverTurnOn();
    void Start() override;

private:
    void ShowFootSteps(bool on);
};
