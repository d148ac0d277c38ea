#pragma once
// Carries the pump shotgun's ammunition across days: before its first frame the shotgun beside
// it takes the day-cycle controller's carried reserve and loaded shells; when the player (and
// with him the shotgun) is destroyed at a death, they go back to the controller.
#include "engine/scene/Behaviour.h"

class GamePlayController;
class NVX_PumpShotgun;

class PersistShotgunFromGameplayController : public eng::Behaviour {
    ENG_CLASS(PersistShotgunFromGameplayController, eng::Behaviour)
public:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Apply();
    void Store();
    // Bound at the start: the values go back to it at every frame's end, never searched for.
    eng::Ref<GamePlayController> controller_;
    eng::Ref<NVX_PumpShotgun> shotgun_;
    bool pending_ = false;
    bool known_ = false;   // the carried values were handed to the shotgun
    int day_ = 0;          // the day they were handed over
};
