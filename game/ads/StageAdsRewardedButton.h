#pragma once
// Test button for the rewarded video: "Show Ad" once the video network has one, else "Waiting...".
#include <string>

#include "engine/scene/Behaviour.h"

class StageAdsRewardedButton : public eng::Behaviour {
    ENG_CLASS(StageAdsRewardedButton, eng::Behaviour)
public:
    std::string zoneId = "rewardedVideo";
    int rewardQty = 250;   // configured; not used
    void OnGUI() override;
};
