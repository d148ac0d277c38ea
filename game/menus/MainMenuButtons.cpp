/*
 * Passes the main menu's button presses on to AdCalls and TOLVApplication, and decides at each
 * start whether the rate-us dialogue appears. That decision rests on a static display count in
 * TOLVApplication, which outlives this object and is raised once per Start.
 */
#include "game/menus/MainMenuButtons.h"

#include "engine/scene/Engine.h"
#include "game/menus/AdCalls.h"
#include "game/menus/TOLVApplication.h"

using namespace eng;

void MainMenuButtons::Start() {
    if (!RateusDialogue) RateusDialogue = Find("RateUsDialogue");
    // Hides the dialogue first, so that one left active in the scene does not show on a display
    // that should be without it.
    CloseRateUs();
    // The 2nd, 4th, 7th, 10th ... display of the menu in a run.
    const int n = TOLVApplication::MainMenuDisplayCount;
    // n is the count before this display is added: 0 shows nothing, 1 shows the dialogue, 2 does
    // not, 3 and 6 do. The n >= 1 test is needed because 0 % 3 is 0 too.
    if (n >= 1 && (n == 1 || n % 3 == 0))
        if (GameObject* d = RateusDialogue.get()) d->SetActive(true);
    ++TOLVApplication::MainMenuDisplayCount;
}

void MainMenuButtons::StartButtonPressed() {
    // The ad is requested before the scene load is asked for.
    AdCalls::ShowStartButtonPressAdd();
    TOLVApplication::LoadLevel("LevelSelection");
}

void MainMenuButtons::MoreAppsButtonClick() { AdCalls::MoreAppsButtonPress(); }
void MainMenuButtons::MoreAppsCBButtonClick() { AdCalls::ShowCBMoreApps(); }
void MainMenuButtons::RateUsButtonClick() { AdCalls::RateUsButtonPress(); }
void MainMenuButtons::PrivacyPolicyButtonPress() { AdCalls::PrivacyPolicyButtonPress(); }
void MainMenuButtons::FBButtonClick() { AdCalls::FBButtonClick(); }
void MainMenuButtons::TwitterButtonClick() { AdCalls::TwitterButtonClick(); }
void MainMenuButtons::GPlusButtonClick() { AdCalls::GPlusButtonClick(); }
void MainMenuButtons::ShowGameCompleteAd() { AdCalls::ShowGameCompleteScreenAdd(); }

void MainMenuButtons::CloseRateUs() {
    // Does nothing when no dialogue was set or found.
    if (GameObject* d = RateusDialogue.get()) d->SetActive(false);
}

ENG_REGISTER(MainMenuButtons)
void MainMenuButtons::Bind(ClassBuilder<MainMenuButtons>& c) {
    c.field("RateusDialogue", &MainMenuButtons::RateusDialogue)
        .op("StartButtonPressed", &MainMenuButtons::StartButtonPressed)
        .op("MoreAppsButtonClick", &MainMenuButtons::MoreAppsButtonClick)
        .op("MoreAppsCBButtonClick", &MainMenuButtons::MoreAppsCBButtonClick)
        .op("RateUsButtonClick", &MainMenuButtons::RateUsButtonClick)
        .op("PrivacyPolicyButtonPress", &MainMenuButtons::PrivacyPolicyButtonPress)
        .op("FBButtonClick", &MainMenuButtons::FBButtonClick)
        .op("TwitterButtonClick", &MainMenuButtons::TwitterButtonClick)
        .op("GPlusButtonClick", &MainMenuButtons::GPlusButtonClick)
        .op("ShowGameCompleteAd", &MainMenuButtons::ShowGameCompleteAd)
        .op("CloseRateUs", &MainMenuButtons::CloseRateUs);
}
