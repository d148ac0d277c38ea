#pragma once
// Shows which network a chosen placement gets from the configuration in force.
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/ads/AdvertisementTypes.h"

class AdvertisementSettingsReadTest : public eng::Behaviour {
    ENG_CLASS(AdvertisementSettingsReadTest, eng::Behaviour)
public:
    AdvertisementEventType EventType = AdvertisementEventType::GameComplete;
    std::string LastResult;

    void Test();
    void OnGUI() override;
};
