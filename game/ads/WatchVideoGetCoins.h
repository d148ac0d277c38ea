#pragma once
// The button that offers coins for watching a video.
#include "engine/scene/Behaviour.h"

class WatchVideoGetCoins : public eng::Behaviour {
    ENG_CLASS(WatchVideoGetCoins, eng::Behaviour)
public:
    void WatchVideoAndGetCoins();
};
