#pragma once
// Carries the flashlight across days: before its first frame the flashlight beside it takes the
// day-cycle controller's carried battery (and is his if he had it the day before); when the
// player is destroyed at a death, both go back to the controller.
#include "engine/scene/Behaviour.h"

class GamePlayController;
class NVX_Flashlight;

class PersistFlashLightFromGameplayController : public eng::Behaviour {
    ENG_CLASS(PersistFlashLightFromGameplayController, eng::Behaviour)
public:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Store();
    // Bound at the start: the values go back to it at every frame's end, never searched for.
    eng::Ref<GamePlayController> controller_;
    eng::Ref<NVX_Flashlight> light_;
    bool applied_ = false;
    int day_ = 0;
};
