#pragma once
// The language dropdown: lists the languages and makes the chosen one current (and stored).
#include "engine/scene/Behaviour.h"
#include "engine/ui/Dropdown.h"

class SetLanguageDropDownCustom : public eng::Behaviour {
    ENG_CLASS(SetLanguageDropDownCustom, eng::Behaviour)
public:
    void OnEnable() override;
    void OnValueChanged(int index);

private:
    bool registered_ = false;
};
