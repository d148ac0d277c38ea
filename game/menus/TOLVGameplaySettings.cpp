/*
 * Builds the shared settings on first use and keeps the button style and its index in step.
 */
#include "game/menus/TOLVGameplaySettings.h"

#include "game/menus/LevelList.h"

TOLVGameplaySettings& TOLVGameplaySettings::Instance() {
    static TOLVGameplaySettings s = [] {
        TOLVGameplaySettings fresh;
        // The shipped level list knows how many levels the game has.
        if (int n = LevelList::Count(); n > 0) fresh.TotalLevels = n;
        return fresh;
    }();
    return s;
}

void TOLVGameplaySettings::SetSelectionScreenButtonsType(SelectionScreenButtonsType v) {
    ButtonsTypeInLevelSelection = v;
    // ScrollableButtons sets the index to 1, while CustomIndex keeps the index already set.
    if (v != SelectionScreenButtonsType::CustomIndex) ButtonsTypeInLevelSelectionIndex = int(v);
}
