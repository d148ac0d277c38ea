#pragma once
// The departure: `HellicopterLeaveDelay` seconds after it comes into play, the helicopter's
// flythrough (HelliPath) starts.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Flythrough.h"

class HellicopterLeave : public eng::Behaviour {
    ENG_CLASS(HellicopterLeave, eng::Behaviour)
public:
    eng::Ref<eng::Flythrough> HelliPath;
    eng::Ref<eng::GameObject> Hellicopter;
    float HellicopterLeaveDelay = 0;
    void Start() override;
    void LeaveHellicopter();
};
