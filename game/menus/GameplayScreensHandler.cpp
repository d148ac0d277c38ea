/*
 * Runs the pause and the end of the level as a small state machine over screens that are switched
 * on and off. Results go out through LevelOutcome and come back by ShowCompletion or ShowFailure,
 * which reach the scene's handler through the static Instance. The outcome field moves away from
 * None once and then blocks pausing and any other result. Pause and outcome hold time under
 * separate names, so letting go of one leaves the other in force.
 */
#include "game/menus/GameplayScreensHandler.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/daycycle/LevelOutcome.h"
#include "game/kit/NVX_PauseManager.h"
#include "game/menus/AdCalls.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/TOLVApplication.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

namespace {
void Hide(const Ref<GameObject>& g) {
    if (GameObject* o = g.get()) o->SetActive(false);
}
// An unset reference counts as not shown.
bool Shows(const Ref<GameObject>& g) { return g && g->activeSelf(); }
}  // namespace

void GameplayScreensHandler::Start() {
    Instance = this;
    // Screens the scene left unset are looked up by name; the card screen and the pause button
    // have no such fallback.
    if (!PauseScreen || !GCScreen || !GFScreen) {
        if (!PauseScreen) PauseScreen = Find("PauseScreen");
        if (!GCScreen) GCScreen = Find("GameCompleteScreen");
        if (!GFScreen) GFScreen = Find("GameFailScreen");
    }
    Hide(GCScreen);
    Hide(PauseScreen);
    Hide(GFScreen);
    Hide(RandomCardScreen);
}

void GameplayScreensHandler::OnDestroy() {
    // Another handler may have taken Instance over by now, and its reference must stay.
    if (Instance.get() == this) Instance.reset();
}

void GameplayScreensHandler::Update() {
    if (!readsPauseKey || !Input::GetButtonDown("PauseMenu")) return;
    if (Shows(PauseScreen)) ResumeButtonPressed();
    else PauseButtonPressed();
}

// Nothing is shown from here directly: LevelOutcome decides first whether this result counts.
void GameplayScreensHandler::LevelDidCompleted() { LevelOutcome::Complete("GameplayScreensHandler.LevelDidCompleted"); }

void GameplayScreensHandler::LevelDidFailed() { LevelOutcome::Fail("GameplayScreensHandler.LevelDidFailed"); }

void GameplayScreensHandler::ShowCompletion() {
    if (GameplayScreensHandler* h = Instance.get()) h->Completed();
    else Log::Warning("The level is complete, but the scene has no gameplay screens");
}

void GameplayScreensHandler::ShowFailure() {
    if (GameplayScreensHandler* h = Instance.get()) h->Failed();
    else Log::Warning("The level has failed, but the scene has no gameplay screens");
}

// Marks the outcome before anything else, so a repeated call stops at the check. The pause gives
// way to the outcome halt, which a later resume does not release. With a card to give, the
// completion screen waits for GiftDidGivenNonStatic; without one, or with no card screen set, it
// shows at once.
void GameplayScreensHandler::Completed() {
    if (outcome != Outcome::None) {
        Log::Info("The level already has its outcome; the completion is ignored");
        return;
    }
    outcome = Outcome::Completed;
    Hide(PauseScreen);
    Hide(PauseButton);
    TimeHalt::Release(kPauseHalt);
    TimeHalt::Hold(kOutcomeHalt);
    NVX_PauseManager::GamePaused = true;   // the player stands still behind the screen
    if (GiveCardOnLevelComplete && RandomCardScreen) RandomCardScreen->SetActive(true);
    else ShowCompletionScreen();
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
    Log::Info("Gift Did Given Non Static");
    Hide(RandomCardScreen);
    ShowCompletionScreen();
}

void GameplayScreensHandler::ShowCompletionScreen() {
    // While the screen is up, a repeated gift call neither touches the unlock count nor requests
    // another ad.
    if (Shows(GCScreen)) return;
    // The selected level counts from 0 and the unlocked count from 1. With 10 levels and 3
    // unlocked, finishing level 2 gives 3 == 3 and 3 < 10, so 4 are unlocked; finishing level 1
    // changes nothing, and level 9 has no next.
    const int u = PrefKeys::UnlockedLevelsCount.Get(), s = PrefKeys::SelectedLevel.Get(), t = PrefKeys::TotalLevels.Get();
    // Only the highest unlocked level unlocks the next, and only when there is a next.
    if (s + 1 == u && s + 1 < t) PrefKeys::UnlockedLevelsCount.Set(u + 1);
    if (GameObject* g = GCScreen.get()) g->SetActive(true);
    AdCalls::ShowGameCompleteScreenAdd();
}

// Shares the outcome check with Completed, so whichever result arrives first stands.
void GameplayScreensHandler::Failed() {
    if (outcome != Outcome::None) {
        Log::Info("The level already has its outcome; the failure is ignored");
        return;
    }
    if (Shows(GFScreen)) return;
    outcome = Outcome::Failed;
    Hide(PauseScreen);
    Hide(PauseButton);
    TimeHalt::Release(kPauseHalt);
    if (GameObject* g = GFScreen.get()) g->SetActive(true);
    TimeHalt::Hold(kOutcomeHalt);
}

void GameplayScreensHandler::PauseButtonPressed() {
    // Once the level is decided, a pause must not cover the outcome screen.
    if (outcome != Outcome::None) return;
    // Read first, so that pausing while already paused repeats the halt but does not request a
    // second ad.
    const bool shown = Shows(PauseScreen);
    TimeHalt::Hold(kPauseHalt);
    // The kit's pause closes the inventory, a note or a monitor and stops the player's input.
    if (auto* pm = FindObjectOfType<NVX_PauseManager>()) pm->PauseGame();
    if (!shown && PauseScreen) {
        PauseScreen->SetActive(true);
        AdCalls::ShowGamePausedAdd();
    }
}

void GameplayScreensHandler::ResumeButtonPressed() {
    // Only the pause's own halt is released; an exit dialogue that also holds time keeps it
    // slowed.
    TimeHalt::Release(kPauseHalt);
    if (auto* pm = FindObjectOfType<NVX_PauseManager>()) pm->ResumeGame();
    Hide(PauseScreen);
}

void GameplayScreensHandler::RestartButtonPressed() {
    // The outcome halt is released nowhere by its own name here, so everything has to be dropped
    // before the scene loads again.
    TimeHalt::ReleaseAll();
    TOLVApplication::LoadLevel("Gameplay");
}

void GameplayScreensHandler::NextLevelButtonPressed() {
    const int s = PrefKeys::SelectedLevel.Get();
    // With 10 levels, 8 moves on to 9, while 9 stays and the last level is played again.
    if (s < PrefKeys::TotalLevels.Get() - 1) PrefKeys::SelectedLevel.Set(s + 1);
    RestartButtonPressed();
}

void GameplayScreensHandler::HomeButtonPressed() {
    // This is reached from a pause as well as from an outcome, so whichever halt is held has to
    // go.
    TimeHalt::ReleaseAll();
    TOLVApplication::LoadLevel("LevelSelection");
    AdCalls::ShowBackToMainMenuScreenAdd();
}

ENG_REGISTER(GameplayScreensHandler)
void GameplayScreensHandler::Bind(ClassBuilder<GameplayScreensHandler>& c) {
    c.field("PauseScreen", &GameplayScreensHandler::PauseScreen)
        .field("GCScreen", &GameplayScreensHandler::GCScreen)
        .field("GFScreen", &GameplayScreensHandler::GFScreen)
        .field("RandomCardScreen", &GameplayScreensHandler::RandomCardScreen)
        .field("PauseButton", &GameplayScreensHandler::PauseButton)
        .field("GiveCardOnLevelComplete", &GameplayScreensHandler::GiveCardOnLevelComplete)
        .field("readsPauseKey", &GameplayScreensHandler::readsPauseKey)
        .enumeration<Outcome>("Outcome", {{"None", Outcome::None}, {"Completed", Outcome::Completed}, {"Failed", Outcome::Failed}})
        .field("outcome", &GameplayScreensHandler::outcome)
        .op("LevelDidCompletedNonStatic", &GameplayScreensHandler::LevelDidCompletedNonStatic)
        .op("LevelDidFailedNonStatic", &GameplayScreensHandler::LevelDidFailedNonStatic)
        .op("GiftDidGivenNonStatic", &GameplayScreensHandler::GiftDidGivenNonStatic)
        .op("PauseButtonPressed", &GameplayScreensHandler::PauseButtonPressed)
        .op("ResumeButtonPressed", &GameplayScreensHandler::ResumeButtonPressed)
        .op("RestartButtonPressed", &GameplayScreensHandler::RestartButtonPressed)
        .op("NextLevelButtonPressed", &GameplayScreensHandler::NextLevelButtonPressed)
        .op("HomeButtonPressed", &GameplayScreensHandler::HomeButtonPressed);
}
