#pragma once
// Draws the keypad's code before the first frame: five random digits, 10000 to 99998.
#include "engine/scene/Behaviour.h"
#include "game/inventory/NVX_KeypadManager.h"

class SetRandomCode : public eng::Behaviour {
    ENG_CLASS(SetRandomCode, eng::Behaviour)
public:
    eng::Ref<NVX_KeypadManager> CodeManager;
    void Start() override;
};
