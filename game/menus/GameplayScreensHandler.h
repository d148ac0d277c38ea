#pragma once
// The gameplay scene's pause, completion and failure screens. Each halts play while it shows
// (time scale 0.01). The level has one outcome (LevelOutcome decides it): the entry points
// LevelDidCompleted and LevelDidFailed go through it, so a kill that lands during the completion
// never puts the failure screen over it and a second completion unlocks and rewards nothing.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class GameplayScreensHandler : public eng::Behaviour {
    ENG_CLASS(GameplayScreensHandler, eng::Behaviour)
public:
    enum class Outcome { None, Completed, Failed };
    static constexpr const char* kPauseHalt = "Pause";
    static constexpr const char* kOutcomeHalt = "LevelOutcome";

    eng::Ref<eng::GameObject> PauseScreen;
    eng::Ref<eng::GameObject> GCScreen;
    eng::Ref<eng::GameObject> GFScreen;
    eng::Ref<eng::GameObject> RandomCardScreen;
    eng::Ref<eng::GameObject> PauseButton;   // on screen while the level runs
    bool GiveCardOnLevelComplete = false;
    bool readsPauseKey = true;   // the "PauseMenu" button pauses and resumes
    Outcome outcome = Outcome::None;

    static inline eng::Ref<GameplayScreensHandler> Instance;

    static void LevelDidCompleted();
    static void LevelDidFailed();
    // What the level's outcome shows, once it is decided.
    static void ShowCompletion();
    static void ShowFailure();

    void LevelDidCompletedNonStatic() { LevelDidCompleted(); }
    void LevelDidFailedNonStatic() { LevelDidFailed(); }
    void GiftDidGivenNonStatic();
    void PauseButtonPressed();
    void ResumeButtonPressed();
    void RestartButtonPressed();
    void NextLevelButtonPressed();
    void HomeButtonPressed();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Completed();
    void Failed();
    void ShowCompletionScreen();
};
