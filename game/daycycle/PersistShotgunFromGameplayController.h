#pragma once
// Carries the pump shotgun's ammunition across days: before its first frame the shotgun beside
// it takes the day-cycle controller's carried reserve and loaded shells; when the player (and
// with him the shotgun) is destroyed at a death, they go back to the controller.
#include "engine/scene/Behaviour.h"

class NVX_PumpShotgun;

class PersistShotgunFromGameplayController : public eng::Behaviour {
    ENG_CLASS(PersistShotgunFromGameplayController, eng::Behaviour)
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();
    eng::Ref<NVX_PumpShotgun> shotgun_;
    bool pending_ = false;
};
