#pragma once
// The level selection: one button per level under the chosen style's parent, unlocked below
// "UnlockedLevelsCount"; the chosen level is stored under "SelectedLevel" and played.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class SelectionSceneButtons : public eng::Behaviour {
    ENG_CLASS(SelectionSceneButtons, eng::Behaviour)
public:
    int sLevelNo = 0;
    int TotalLevels = 0;
    eng::Ref<eng::GameObject> LevelButtonsParent;
    eng::RefList<eng::GameObject> LevelButtons;
    int UnlockedLevelsCount = 0;
    eng::RefList<eng::GameObject> LevelButtonStyleParents;
    int SelectedLevelButtonStyle = 0;
    bool NotUsed = true;

    void Start() override;
    void LevelDidSelected(int level);
    void NextButtonPressed();
    void BackButtonPress();
};
