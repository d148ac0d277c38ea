#pragma once
// The placements of "AdsTestScene" through the script bridge.
#include "engine/scene/Behaviour.h"

class AdCallingTestJS : public eng::Behaviour {
    ENG_CLASS(AdCallingTestJS, eng::Behaviour)
public:
    void OnGUI() override;
};
