#pragma once
// The game's flow settings: how many levels there are, the level-button style of the level
// selection and the scene the gameplay exit dialogue returns to. One object for the whole run.
#include <string>

enum class SelectionScreenButtonsType { SimpleButtons, ScrollableButtons, ExtraOption1, ExtraOption2, ExtraOption3, CustomIndex };

class TOLVGameplaySettings {
public:
    int TotalLevels = 10;
    SelectionScreenButtonsType ButtonsTypeInLevelSelection = SelectionScreenButtonsType::SimpleButtons;
    int ButtonsTypeInLevelSelectionIndex = 0;
    std::string MAIN_MENU_NAME = "MainMenu";

    static TOLVGameplaySettings& Instance();

    int getTotalNoOfLevels() const { return TotalLevels; }
    int getButtonsTypeInLevelSelectionIndex() const { return ButtonsTypeInLevelSelectionIndex; }
    const std::string& getMAIN_MENU_NAME() const { return MAIN_MENU_NAME; }
    void SetSelectionScreenButtonsType(SelectionScreenButtonsType v);
    void SetMAIN_MENU_NAME(const std::string& v) { MAIN_MENU_NAME = v; }
};
