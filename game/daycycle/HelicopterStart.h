#pragma once
// Starts the helicopter's rotor as its object comes into play.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class HelicopterStart : public eng::Behaviour {
    ENG_CLASS(HelicopterStart, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> Helicopter;   // carries the HelicopterControl
    void Start() override;
};
