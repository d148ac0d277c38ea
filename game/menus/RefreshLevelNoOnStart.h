#pragma once
// Shows the number of the level being played ("Level 3" for "SelectedLevel" 2).
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

class RefreshLevelNoOnStart : public eng::Behaviour {
    ENG_CLASS(RefreshLevelNoOnStart, eng::Behaviour)
public:
    std::string LevelPrefix = "Level ";
    eng::Ref<eng::Text> Label;
    void Start() override;
};
