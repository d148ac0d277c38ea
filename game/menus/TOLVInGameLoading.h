#pragma once
// A loading scene without a loading screen: switches to the stored scene at once.
#include "engine/scene/Behaviour.h"

class TOLVInGameLoading : public eng::Behaviour {
    ENG_CLASS(TOLVInGameLoading, eng::Behaviour)
public:
    void Start() override;
};
