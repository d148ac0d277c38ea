#pragma once
// Tells the log that the projector is on.
#include "engine/scene/Behaviour.h"

class OnProjectorOn : public eng::Behaviour {
    ENG_CLASS(OnProjectorOn, eng::Behaviour)
public:
    void Start() override;
};
