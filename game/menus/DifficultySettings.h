#pragma once
// The difficulty dropdown: 0 ghost, 1 easy, 2 medium, 3 hard, stored as chosen.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Dropdown.h"

class DifficultySettings : public eng::Behaviour {
    ENG_CLASS(DifficultySettings, eng::Behaviour)
public:
    eng::Ref<eng::Dropdown> Difficulty;
    void Start() override;
    void SetInitialValue();
    void SetValue();
};
