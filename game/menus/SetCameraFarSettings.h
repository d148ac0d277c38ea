#pragma once
// Applies the stored view distance to the fog and to the far clip plane of its camera.
#include "engine/scene/Behaviour.h"

class SetCameraFarSettings : public eng::Behaviour {
    ENG_CLASS(SetCameraFarSettings, eng::Behaviour)
public:
    float MultiplicationFactor = 1;
    void Start() override;
    void SetFarSettings();
};
