#pragma once
// The view-distance slider (0 to 3 in whole steps).
#include "engine/scene/Behaviour.h"
#include "engine/ui/Slider.h"

class CameraFarSettings : public eng::Behaviour {
    ENG_CLASS(CameraFarSettings, eng::Behaviour)
public:
    eng::Ref<eng::Slider> Slide;
    void Start() override;
    void SetValue();
};
