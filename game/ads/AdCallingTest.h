#pragma once
// Test buttons of "AdsTestScene": every placement, each network's show path, the banner.
#include "engine/scene/Behaviour.h"

class AdCallingTest : public eng::Behaviour {
    ENG_CLASS(AdCallingTest, eng::Behaviour)
public:
    void OnGUI() override;
};
