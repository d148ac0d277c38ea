#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/services/LoadingScreen.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/daycycle/GamePlayController.h"
#include "game/menus/AdCalls.h"
#include "game/menus/GameplayScreensHandler.h"
#include "game/menus/LevelSelectionButton.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/TOLVApplication.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

namespace {

// The shipped scenes, run headless as the game runs them.
struct SceneFlow : ::testing::Test {
    LogCapture log;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        Prefs::Reset();
        Localization::Reset();
        AdCalls::Reset();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        TimeHalt::ReleaseAll();
        Prefs::Reset();
        Localization::Reset();
    }
    void Run(float seconds) { engine->RunFrames(int(seconds * 60 + 0.5f), 1 / 60.f); }
    void Load(const char* scene) { ASSERT_TRUE(engine->LoadSceneNow(scene)) << log.Dump(); }
    void BackKey() {
        Input::Script().Key(KeyCode::Escape, true);
        engine->Frame(1 / 60.f);
        Input::Script().Key(KeyCode::Escape, false);
        engine->Frame(1 / 60.f);
    }
    void Press(const char* path) {
        GameObject* g = Find(path);
        ASSERT_TRUE(g) << path;
        g->GetComponent<Button>()->Press();
    }
    GameplayScreensHandler* Screens() { return GameplayScreensHandler::Instance.get(); }
    // The gameplay scene with its first day started: the house's opening flythrough plays first.
    void StartLevel(int selected, int unlocked, int total) {
        PrefKeys::SelectedLevel.Set(selected);
        PrefKeys::UnlockedLevelsCount.Set(unlocked);
        PrefKeys::TotalLevels.Set(total);
        Load("Gameplay");
        for (int frame = 0; frame < 40 * 60 && !Find("Player"); ++frame) engine->Frame(1 / 60.f);
        Run(2);
        ASSERT_TRUE(Screens());
        ASSERT_TRUE(Find("Player"));
    }
};

}  // namespace

TEST_F(SceneFlow, TheLoadingSceneTakesTheStoredNameAndClearsIt) {
    Load("MainMenu");
    TOLVApplication::LoadLevel("LevelSelection");
    EXPECT_EQ(PrefKeys::TOLVSceneToLoadName.Get(), "LevelSelection");
    engine->Frame(1 / 60.f);
    EXPECT_EQ(engine->sceneName(), "TOLVInGameLoadingAnimated");
    engine->Frame(1 / 60.f);
    EXPECT_EQ(PrefKeys::TOLVSceneToLoadName.Get(), "") << "taken once";
    Run(2);
    EXPECT_EQ(engine->sceneName(), "LevelSelection");

    // Nothing stored: the main menu comes, with a word in the log.
    Load("TOLVInGameLoadingAnimated");
    Run(2);
    EXPECT_EQ(engine->sceneName(), "MainMenu");
    EXPECT_TRUE(log.Contains("No scene to load is stored; loading MainMenu"));
}

// The bar never runs ahead of the load nor back, and a load behind a halted game (time scale
// 0.01) takes its real second or so, not a hundred times that.
TEST_F(SceneFlow, TheLoadingBarFollowsTheLoadInRealTime) {
    PrefKeys::TOLVSceneToLoadName.Set("LevelSelection");
    Load("TOLVInGameLoadingAnimated");
    Time::timeScale = 0.01f;
    float last = 0;
    int frames = 0;
    while (engine->sceneName() == "TOLVInGameLoadingAnimated" && frames < 600) {
        engine->Frame(1 / 60.f);
        ++frames;
        GameObject* loader = Find("Loader");
        if (!loader) break;
        auto* screen = loader->GetComponent<LoadingScreen>();
        float shown = screen->shownProgress;
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, 1.0f);
        EXPECT_EQ(Find("Canvas/Bar/Fill")->GetComponent<Image>()->fillAmount, shown);
        last = shown;
    }
    Time::timeScale = 1;
    EXPECT_EQ(engine->sceneName(), "LevelSelection");
    EXPECT_GT(frames, 60) << "shown for at least its minimum time";
    EXPECT_LT(frames, 120);
    EXPECT_GT(last, 0.9f) << "full, or all but the frame that let the scene in";
}

TEST_F(SceneFlow, TheBackKeyOnEachScreen) {
    // Main menu: the exit dialogue, halting play; again, it goes.
    Load("MainMenu");
    Run(0.2f);
    BackKey();
    EXPECT_TRUE(Find("MainMenuExitDialogue"));
    EXPECT_EQ(Time::timeScale, 0.01f);
    EXPECT_EQ(AdCalls::Count("ShowMainMenuExitDialogueAdd"), 1);
    BackKey();
    EXPECT_FALSE(Find("MainMenuExitDialogue"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(log.Contains("Destroy Exit Dialogue"));

    // Level selection: straight to the main menu, no loading scene, no ad.
    Load("LevelSelection");
    Run(0.2f);
    AdCalls::Reset();
    BackKey();
    EXPECT_EQ(engine->sceneName(), "MainMenu");
    EXPECT_EQ(AdCalls::Count("ShowBackToMainMenuScreenAdd"), 0);

    // Ads test scene: the same.
    Load("AdsTestScene");
    Run(0.2f);
    BackKey();
    EXPECT_EQ(engine->sceneName(), "MainMenu");

    // Gameplay: the exit dialogue; its No closes it.
    StartLevel(0, 1, 10);
    BackKey();
    ASSERT_TRUE(Find("GameplayExitDialogue"));
    EXPECT_EQ(Time::timeScale, 0.01f);
    Press("GameplayExitDialogue/Panel/No");
    engine->Frame(1 / 60.f);
    EXPECT_FALSE(Find("GameplayExitDialogue"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    // Its Yes leaves for the main menu through the loading scene.
    BackKey();
    Press("GameplayExitDialogue/Panel/Yes");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(PrefKeys::TOLVSceneToLoadName.Get(), "MainMenu");
    Run(2.5f);
    EXPECT_EQ(engine->sceneName(), "MainMenu");
}

TEST_F(SceneFlow, PauseHaltsAtOneHundredthAndResumes) {
    StartLevel(0, 1, 10);
    Press("GameplayScreens/PauseButton");
    EXPECT_TRUE(Find("GameplayScreens/PauseScreen"));
    EXPECT_EQ(Time::timeScale, 0.01f);
    // A second press keeps the pause and asks for no second pause ad.
    Screens()->PauseButtonPressed();
    EXPECT_EQ(Time::timeScale, 0.01f);
    EXPECT_EQ(AdCalls::Count("ShowGamePausedAdd"), 1);
    Press("GameplayScreens/PauseScreen/Panel/Resume");
    EXPECT_FALSE(Find("GameplayScreens/PauseScreen"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The "PauseMenu" button does the same.
    Input::Script().Tap("PauseMenu");
    engine->Frame(1 / 60.f);
    EXPECT_TRUE(Find("GameplayScreens/PauseScreen"));
    engine->Frame(1 / 60.f);   // the tap is let go
    Input::Script().Tap("PauseMenu");
    engine->Frame(1 / 60.f);
    EXPECT_FALSE(Find("GameplayScreens/PauseScreen"));
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// Closing one halting screen never restarts play behind another.
TEST_F(SceneFlow, ClosingOneHaltingScreenKeepsTheOtherHalted) {
    StartLevel(0, 1, 10);
    Press("GameplayScreens/PauseButton");
    BackKey();
    ASSERT_TRUE(Find("GameplayExitDialogue"));
    Press("GameplayExitDialogue/Panel/No");
    engine->Frame(1 / 60.f);
    EXPECT_TRUE(Find("GameplayScreens/PauseScreen"));
    EXPECT_EQ(Time::timeScale, 0.01f) << "the pause screen still shows";
    // And the other way round: the pause goes while the dialogue shows.
    BackKey();
    Screens()->ResumeButtonPressed();
    EXPECT_TRUE(Find("GameplayExitDialogue"));
    EXPECT_EQ(Time::timeScale, 0.01f) << "the exit dialogue still shows";
    BackKey();
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SceneFlow, CompletingTheHighestUnlockedLevelUnlocksTheNext) {
    struct Case {
        int selected, unlocked, total, after;
    };
    const Case cases[] = {
        {0, 1, 10, 2},   // the highest unlocked level: the next one opens
        {0, 3, 10, 3},   // an older level: nothing
        {9, 10, 10, 10}, // the last level: there is no next
    };
    for (const Case& c : cases) {
        StartLevel(c.selected, c.unlocked, c.total);
        GameplayScreensHandler::LevelDidCompleted();
        EXPECT_TRUE(Find("GameplayScreens/GameCompleteScreen"));
        EXPECT_EQ(Time::timeScale, 0.01f);
        EXPECT_EQ(PrefKeys::UnlockedLevelsCount.Get(), c.after) << c.selected << " of " << c.total;
        // Reached twice, it unlocks at most once.
        GameplayScreensHandler::LevelDidCompleted();
        EXPECT_EQ(PrefKeys::UnlockedLevelsCount.Get(), c.after);
        EXPECT_EQ(AdCalls::Count("ShowGameCompleteScreenAdd"), 1);
        AdCalls::Reset();
    }
    // At the last level the next-level button replays it.
    Press("GameplayScreens/GameCompleteScreen/Panel/Next");
    EXPECT_EQ(PrefKeys::SelectedLevel.Get(), 9);
    EXPECT_EQ(PrefKeys::TOLVSceneToLoadName.Get(), "Gameplay");
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SceneFlow, TheFailureScreenComesOnlyAfterTheLastDaysDeathAndOnlyOnce) {
    StartLevel(0, 1, 10);
    auto* gc = FindObjectOfType<GamePlayController>();
    ASSERT_TRUE(gc);
    for (int death = 1; death < gc->MaxDays; ++death) {
        gc->GameDidFailed();
        engine->Frame(1 / 60.f);
        EXPECT_FALSE(Find("GameplayScreens/GameFailScreen")) << "death " << death;
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
    gc->GameDidFailed();
    EXPECT_TRUE(Find("GameplayScreens/GameFailScreen"));
    EXPECT_EQ(Time::timeScale, 0.01f);
    EXPECT_EQ(Screens()->outcome, GameplayScreensHandler::Outcome::Failed);
    // No other outcome after it: no completion screen over the failure, no unlock, no pause.
    GameplayScreensHandler::LevelDidCompleted();
    EXPECT_FALSE(Find("GameplayScreens/GameCompleteScreen"));
    EXPECT_EQ(PrefKeys::UnlockedLevelsCount.Get(), 1);
    Screens()->PauseButtonPressed();
    EXPECT_FALSE(Find("GameplayScreens/PauseScreen"));
    // Home: the level selection, play running again.
    Press("GameplayScreens/GameFailScreen/Panel/Home");
    EXPECT_EQ(Time::timeScale, 1.0f);
    Run(2.5f);
    EXPECT_EQ(engine->sceneName(), "LevelSelection");
}

TEST_F(SceneFlow, TheLevelSelectionLocksWhatIsNotYetOpen) {
    // A fresh install: the first level only, and the count stored as 1. "TotalLevels" is not
    // written yet: the game's own ten levels stand in.
    Load("LevelSelection");
    Run(0.1f);
    EXPECT_EQ(PrefKeys::UnlockedLevelsCount.Get(), 1);
    for (int i = 1; i <= 10; ++i) {
        auto* b = Find("Canvas/Levels/Level" + std::to_string(i))->GetComponent<LevelSelectionButton>();
        EXPECT_EQ(b->locked, i > 1) << i;
        EXPECT_EQ(Find("Canvas/Levels/Level" + std::to_string(i))->GetComponent<Button>()->interactable, i == 1) << i;
    }
    PrefKeys::UnlockedLevelsCount.Set(3);
    Load("LevelSelection");
    Run(0.1f);
    EXPECT_FALSE(Find("Canvas/Levels/Level3")->GetComponent<LevelSelectionButton>()->locked);
    EXPECT_TRUE(Find("Canvas/Levels/Level4")->GetComponent<LevelSelectionButton>()->locked);
    Press("Canvas/Levels/Level3");
    Press("Canvas/PlayLevel");
    EXPECT_EQ(PrefKeys::SelectedLevel.Get(), 2);
    EXPECT_EQ(PrefKeys::TOLVSceneToLoadName.Get(), "Gameplay");
}
