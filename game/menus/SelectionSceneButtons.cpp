/*
 * Prepares the level buttons and carries the choice into the game. Start activates one group of
 * buttons, works out the level counts and then locks, unlocks or hides each child of that group.
 * Afterwards LevelDidSelected only remembers a level, and NextButtonPressed stores it and leaves
 * through the loading scene.
 */
#include "game/menus/SelectionSceneButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "game/menus/LevelSelectionButton.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/TOLVApplication.h"
#include "game/menus/TOLVGameplaySettings.h"

using namespace eng;

void SelectionSceneButtons::Start() {
    SelectedLevelButtonStyle = TOLVGameplaySettings::Instance().ButtonsTypeInLevelSelectionIndex;
    // Stays true when the list is empty or holds only empty references; Start then ends before any
    // button or preference is touched.
    NotUsed = true;
    for (auto& p : LevelButtonStyleParents)
        if (p) NotUsed = false;
    if (NotUsed) return;
    // All groups go off first, so only the chosen one is visible whatever the scene was saved
    // with.
    for (auto& p : LevelButtonStyleParents)
        if (GameObject* g = p.get()) g->SetActive(false);
    if (SelectedLevelButtonStyle < 0 || SelectedLevelButtonStyle >= int(LevelButtonStyleParents.size()) ||
        !LevelButtonStyleParents[size_t(SelectedLevelButtonStyle)]) {
        Log::Warning("There is no level-button style {}; the first one is shown", SelectedLevelButtonStyle);
        // Takes the first filled entry: with an empty entry 0 and a filled entry 1, style 7
        // becomes 1. The search cannot run off the end, because the NotUsed check above proved
        // that at least one entry is filled.
        SelectedLevelButtonStyle = 0;
        while (SelectedLevelButtonStyle < int(LevelButtonStyleParents.size()) && !LevelButtonStyleParents[size_t(SelectedLevelButtonStyle)])
            ++SelectedLevelButtonStyle;
    }
    LevelButtonsParent = LevelButtonStyleParents[size_t(SelectedLevelButtonStyle)];
    LevelButtonsParent->SetActive(true);

    // Until the start-up has written the number of levels, the game's own count stands in: a
    // fresh install whose start-up failed still shows its levels.
    TotalLevels = PrefKeys::TotalLevels.Get();
    if (TotalLevels <= 0) TotalLevels = TOLVGameplaySettings::Instance().getTotalNoOfLevels();
    Log::Info("Getting Total Levels {}", TotalLevels);
    UnlockedLevelsCount = PrefKeys::UnlockedLevelsCount.Get();
    // Zero means nothing was stored yet. The first level is opened and the 1 is written back, so
    // other readers of the preference see the same count.
    if (UnlockedLevelsCount == 0) {
        UnlockedLevelsCount = 1;
        PrefKeys::UnlockedLevelsCount.Set(1);
    }
    LevelButtons.clear();
    // The order of the children is the order of the levels: child 0 stands for level 0.
    for (GameObject* child : LevelButtonsParent->transform().children()) LevelButtons.push_back(child);
    if (int(LevelButtons.size()) != TotalLevels)
        Log::Warning("The level selection has {} buttons for {} levels", LevelButtons.size(), TotalLevels);
    // With 10 buttons, 8 levels and 3 unlocked, buttons 0 to 2 are unlocked, 3 to 7 locked, and 8
    // and 9 hidden.
    for (int i = 0; i < int(LevelButtons.size()); ++i) {
        GameObject* b = LevelButtons[size_t(i)].get();
        auto* lb = b ? b->GetComponent<LevelSelectionButton>() : nullptr;
        // A child without a LevelSelectionButton is left as it is but still uses up an index.
        if (!lb) continue;
        if (i >= TotalLevels) b->SetActive(false);
        else if (i < UnlockedLevelsCount) lb->UnlockButton();
        else lb->LockButton();
    }
}

// Counts from 0, like the stored level. Until a button reports here, sLevelNo keeps its initial 0,
// so Next plays the first level.
void SelectionSceneButtons::LevelDidSelected(int level) { sLevelNo = level; }

void SelectionSceneButtons::NextButtonPressed() {
    PrefKeys::SelectedLevel.Set(sLevelNo);
    TOLVApplication::LoadLevel("Gameplay");
}

void SelectionSceneButtons::BackButtonPress() { TOLVApplication::LoadLevel("MainMenu"); }

ENG_REGISTER(SelectionSceneButtons)
void SelectionSceneButtons::Bind(ClassBuilder<SelectionSceneButtons>& c) {
    c.field("sLevelNo", &SelectionSceneButtons::sLevelNo)
        .field("TotalLevels", &SelectionSceneButtons::TotalLevels)
        .field("LevelButtonsParent", &SelectionSceneButtons::LevelButtonsParent)
        .field("LevelButtons", &SelectionSceneButtons::LevelButtons)
        .field("UnlockedLevelsCount", &SelectionSceneButtons::UnlockedLevelsCount)
        .field("LevelButtonStyleParents", &SelectionSceneButtons::LevelButtonStyleParents)
        .field("SelectedLevelButtonStyle", &SelectionSceneButtons::SelectedLevelButtonStyle)
        .field("NotUsed", &SelectionSceneButtons::NotUsed)
        .op("LevelDidSelected", &SelectionSceneButtons::LevelDidSelected)
        .op("NextButtonPressed", &SelectionSceneButtons::NextButtonPressed)
        .op("BackButtonPress", &SelectionSceneButtons::BackButtonPress);
}
