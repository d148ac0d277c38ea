#pragma once
// Pulses: grows to 1.25 times and back, forever.
#include "engine/scene/Behaviour.h"

class ScaleUpDown : public eng::Behaviour {
    ENG_CLASS(ScaleUpDown, eng::Behaviour)
public:
    void Start() override;
};
