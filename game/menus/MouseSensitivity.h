/*
 * Declares the component that shows the stored mouse sensitivity on a slider and saves the
 * slider's value.
 */
#pragma once
// The look-sensitivity slider.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Slider.h"

class MouseSensitivity : public eng::Behaviour {
    ENG_CLASS(MouseSensitivity, eng::Behaviour)
public:
    eng::Ref<eng::Slider> MouseSensitivySlider;
    void Start() override;
    void SetInitialValue();
    void SetValue();
};
