#pragma once
// Shows the engine's target frame rate.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

class TargetFrameRate : public eng::Behaviour {
    ENG_CLASS(TargetFrameRate, eng::Behaviour)
public:
    int vSyn = 0;
    eng::Ref<eng::Text> T;
    void Start() override;
    void Update() override;
};
