#pragma once
// Mirrors its own dropdown's value onto `Other` every frame (one way).
#include "engine/scene/Behaviour.h"
#include "engine/ui/Dropdown.h"

class SyncDropDown : public eng::Behaviour {
    ENG_CLASS(SyncDropDown, eng::Behaviour)
public:
    eng::Ref<eng::Dropdown> Other;
    eng::Ref<eng::Dropdown> Me;
    void Start() override;
    void Update() override;
};
