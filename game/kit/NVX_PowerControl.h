#pragma once
// The switchboard its generators feed: powered objects are on while a generator runs. Turning
// the power off stops every generator.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_PowerGenerator;

class NVX_PowerControl : public eng::Behaviour {
    ENG_CLASS(NVX_PowerControl, eng::Behaviour)
public:
    eng::RefList<NVX_PowerGenerator> generators;
    eng::RefList<eng::GameObject> poweredObjects;   // lights, machines: on only with power
    bool isPowered = false;

    void GeneratorAction(bool working);   // a generator started (true) or stopped (false)
    void DisableGenerators();

    void Start() override;

private:
    void Apply();
};
