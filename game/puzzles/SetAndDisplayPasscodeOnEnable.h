#pragma once
// Shows a keypad's code on a 2D text and/or an in-world digit display when switched on. It
// follows the code afterwards, so a display that was on before the code was drawn never shows
// a code the keypad refuses.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/inventory/NVX_KeypadManager.h"
#include "game/puzzles/DigitTextMesh.h"

class SetAndDisplayPasscodeOnEnable : public eng::Behaviour {
    ENG_CLASS(SetAndDisplayPasscodeOnEnable, eng::Behaviour)
public:
    eng::Ref<NVX_KeypadManager> CodeManager;
    eng::Ref<eng::Text> Display;
    eng::Ref<DigitTextMesh> DisplayMesh;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Show();
    std::string shown_;
    bool warned_ = false;
};
