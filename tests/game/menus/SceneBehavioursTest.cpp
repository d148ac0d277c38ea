#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ImmersiveMode.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "game/inventory/NVX_UIFade.h"
#include "game/menus/ASyncSceneLoader.h"
#include "game/menus/AdCalls.h"
#include "game/menus/EventSystemChecker.h"
#include "game/menus/ImmersiveModeEnabler.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

namespace {

// The fading loader's panels, as a loading scene would carry them.
constexpr const char* kLoaderScene = R"(
objects:
  - name: Loader
    components:
      - ASyncSceneLoader: {BlackGui: Canvas/Black, LoadingScreen: Canvas/Loading, LoadingCanvas: Canvas}
      - %s
  - name: Canvas
    active: false
    components:
      - RectTransform: {}
      - Canvas: {}
    children:
      - name: Black
        components:
          - RectTransform: {}
          - CanvasGroup: {alpha: 0}
          - NVX_UIFade: {}
      - name: Loading
        active: false
        components:
          - RectTransform: {}
          - CanvasGroup: {alpha: 0, blocksRaycasts: false}
          - NVX_UIFade: {}
        children:
          - name: LoadingScale
            components:
              - RectTransform: {}
              - Image: {type: Filled, fillAmount: 0}
)";

struct SceneBehaviours : ::testing::Test {
    LogCapture log;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        Prefs::Reset();
        AdCalls::Reset();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        TimeHalt::ReleaseAll();
        Input::Script().Reset();
        ImmersiveMode::enter = nullptr;
        Prefs::Reset();
    }
    void LoadText(const std::string& text, const char* name = "Fixture") {
        ASSERT_TRUE(engine->LoadSceneFromText(text, name)) << log.Dump();
    }
    void LoaderScene(const std::string& onStart) {
        char buf[4096];
        std::snprintf(buf, sizeof buf, kLoaderScene, onStart.c_str());
        LoadText(buf, "LoaderFixture");
    }
    // Real seconds: the loader's waits do not stretch under a halted game.
    void Run(float seconds) { engine->RunFrames(int(seconds * 60 + 0.5f), 1 / 60.f); }
    ASyncSceneLoader* Loader() { return Find("Loader")->GetComponent<ASyncSceneLoader>(); }
};

}  // namespace

// The stored name is taken once and loaded behind the panels, in real time even behind a halt;
// the load's one ad request is the back-to-menu placement.
TEST_F(SceneBehaviours, TheFadingLoaderLoadsTheStoredSceneInRealTime) {
    PrefKeys::TOLVSceneToLoadName.Set("LevelSelection");
    LoaderScene("LoadCustomSceneOnStart: {Loader: Loader}");
    TimeHalt::Hold("Pause");
    engine->Frame(1 / 60.f);
    EXPECT_EQ(PrefKeys::TOLVSceneToLoadName.Get(), "") << "a later start must not replay the request";
    EXPECT_TRUE(Find("Canvas")) << "the loading canvas comes up";
    EXPECT_TRUE(Find("Canvas/Loading"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1) << "the halted scene is going away";
    EXPECT_EQ(AdCalls::Count("ShowBackToMainMenuScreenAdd"), 1);
    EXPECT_TRUE(Find("Canvas/Black")->GetComponent<NVX_UIFade>()->TextIn);
    Run(0.9f);
    EXPECT_FALSE(Find("Canvas/Loading")->GetComponent<NVX_UIFade>()->TextIn) << "the panel waits a second";
    Run(0.2f);
    EXPECT_TRUE(Find("Canvas/Loading")->GetComponent<NVX_UIFade>()->TextIn);
    EXPECT_TRUE(Find("Canvas/Loading")->GetComponent<CanvasGroup>()->blocksRaycasts);
    // Halted again (a screen of the old scene): the two seconds stay two real seconds.
    Time::timeScale = 0.01f;
    Run(2.5f);
    Time::timeScale = 1;
    Run(1);
    EXPECT_EQ(engine->sceneName(), "LevelSelection") << log.Dump();
}

// The bar shows the real load (progress + 0.1) once the load has started.
TEST_F(SceneBehaviours, TheBarFollowsTheLoad) {
    LoaderScene("LoadCustomSceneOnStartWithSceneName: {SceneName: MainMenu, Loader: Loader}");
    Run(3.0f + 2 / 60.f);
    ASSERT_TRUE(Loader()->loading());
    ASSERT_EQ(Loader()->target(), "MainMenu");
    float shown = Find("Canvas/Loading/LoadingScale")->GetComponent<Image>()->fillAmount;
    EXPECT_GT(shown, 0.1f - 1e-4f);
    EXPECT_NEAR(shown, Loader()->progress() + 0.1f, 0.34f) << "one frame behind at most";
    Run(2);
    EXPECT_EQ(engine->sceneName(), "MainMenu") << log.Dump();
}

// A second request while one runs is refused; a scene that does not load leaves the loader
// ready for another, and the current scene stays.
TEST_F(SceneBehaviours, OneLoadAtATimeAndAFailedLoadCanBeTriedAgain) {
    LoaderScene("LoadCustomSceneOnStartWithSceneName: {SceneName: NoSuchScene, Loader: Loader}");
    engine->Frame(1 / 60.f);
    Loader()->DemoSceneLoadAsync("MainMenu");
    EXPECT_EQ(AdCalls::Count("ShowBackToMainMenuScreenAdd"), 1);
    EXPECT_TRUE(log.Contains("is loading already")) << log.Dump();
    Run(4);
    EXPECT_EQ(engine->sceneName(), "LoaderFixture");
    EXPECT_FALSE(Loader()->loading()) << log.Dump();
    EXPECT_TRUE(log.Contains("did not load"));
    Loader()->DemoSceneLoadAsync("MainMenu");
    Run(4);
    EXPECT_EQ(engine->sceneName(), "MainMenu") << log.Dump();
}

// With nothing stored the main menu comes, as with the loading screen's own loader.
TEST_F(SceneBehaviours, NothingStoredLoadsTheMainMenu) {
    LoaderScene("LoadCustomSceneOnStart: {}");
    Run(5);
    EXPECT_EQ(engine->sceneName(), "MainMenu") << log.Dump();
    EXPECT_TRUE(log.Contains("No scene to load is stored"));
}

// P held stops play dead; letting go restarts it, but never from under a halting screen.
TEST_F(SceneBehaviours, PHeldFreezesAndLettingGoRestoresWhatTheScreensHold) {
    LoadText("objects:\n  - name: Freeze\n    components:\n      - Pause: {}\n");
    engine->Frame(1 / 60.f);
    Input::Script().Key(KeyCode::P, true);
    engine->Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
    const double t = Time::time;
    engine->RunFrames(10, 1 / 60.f);
    EXPECT_EQ(Time::time, t) << "nothing moves while P is held";
    Input::Script().Key(KeyCode::P, false);
    engine->Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(Time::timeScale, 1) << "the freeze must not outlive the key";

    TimeHalt::Hold("Pause");
    Input::Script().Key(KeyCode::P, true);
    engine->Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
    Input::Script().Key(KeyCode::P, false);
    engine->Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(Time::timeScale, TimeHalt::kHaltedScale) << "the pause screen still shows";
    // The freeze's object going away lets go too.
    Input::Script().Key(KeyCode::P, true);
    engine->Frame(1 / 60.f);
    Destroy(Find("Freeze"));
    engine->Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(Time::timeScale, TimeHalt::kHaltedScale);
}

// The pointer locked at the start; an object kept through a scene change with its children.
TEST_F(SceneBehaviours, CursorLockAndDontDestroyOnLoad) {
    Cursor::visible = true;
    Cursor::lockState = CursorLockMode::None;
    LoadText(R"(
objects:
  - name: Keeper
    components:
      - DontDestroyOnLoad: {}
    children:
      - name: Child
  - name: Look
    components:
      - CursorLock: {}
  - name: Leaver
)");
    EXPECT_FALSE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    ASSERT_TRUE(engine->LoadSceneNow("MainMenu")) << log.Dump();
    EXPECT_TRUE(Find("Keeper/Child"));
    EXPECT_FALSE(Find("Leaver"));
    EXPECT_FALSE(Find("Look"));
}

// The engine's event system is there for every scene: the checker finds it and says nothing.
TEST_F(SceneBehaviours, TheEventSystemCheckerFindsTheEnginesEventSystem) {
    LoadText("objects:\n  - name: Checker\n    components:\n      - EventSystemChecker: {}\n");
    EXPECT_TRUE(Find("Checker")->GetComponent<EventSystemChecker>()->found);
    EXPECT_FALSE(log.Contains("EventSystemChecker"));
}

// One enabler per run through scene changes; the mode again on a focus regained unpaused only.
TEST_F(SceneBehaviours, ImmersiveModeOncePerRunAndAgainOnRefocus) {
    int entered = 0;
    ImmersiveMode::enter = [&] { ++entered; };
    const char* scene = "objects:\n  - name: Immersive\n    components:\n      - ImmersiveModeEnabler: {}\n";
    LoadText(scene, "First");
    EXPECT_EQ(entered, 1);
    LoadText(scene, "Second");
    engine->Frame(1 / 60.f);
    EXPECT_EQ(FindObjectsOfType<ImmersiveModeEnabler>().size(), 1u) << "the second removes itself";
    EXPECT_EQ(entered, 1);
    engine->BroadcastToAll("OnApplicationFocus", Value(false));
    engine->BroadcastToAll("OnApplicationFocus", Value(true));
    EXPECT_EQ(entered, 2);
    engine->BroadcastToAll("OnApplicationPause", Value(true));
    engine->BroadcastToAll("OnApplicationFocus", Value(true));
    EXPECT_EQ(entered, 2) << "a paused game is not put back into the mode";
    engine->BroadcastToAll("OnApplicationPause", Value(false));
    engine->BroadcastToAll("OnApplicationFocus", Value(true));
    EXPECT_EQ(entered, 3);
    // A new engine (a new run in the tests) gets its own.
    engine = std::make_unique<Engine>();
    LoadText(scene, "Third");
    EXPECT_EQ(entered, 4);
}

// The desktop has no immersive mode: asked for, it says so once and does nothing.
TEST(ImmersiveModeHook, WithoutAPlatformCallItReportsNothingDone) {
    LogCapture log;
    ImmersiveMode::enter = nullptr;
    EXPECT_FALSE(ImmersiveMode::Enter());
    EXPECT_FALSE(ImmersiveMode::Enter());
    EXPECT_LE(log.Count("no system bars"), 1);
}
