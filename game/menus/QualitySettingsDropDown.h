#pragma once
// The graphics-quality dropdown: stores the level and switches the engine to it.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Dropdown.h"

class QualitySettingsDropDown : public eng::Behaviour {
    ENG_CLASS(QualitySettingsDropDown, eng::Behaviour)
public:
    eng::Ref<eng::Dropdown> Quality;
    void Start() override;
    void SetInitialValue();
    void SetValue();
};
