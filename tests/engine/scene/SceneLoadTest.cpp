/*
 * Checks how one scene takes the place of another: queued with LoadScene, at once with
 * LoadSceneNow, or in the background with LoadSceneAsync. The fixture writes small scene files
 * into a temporary content folder and starts every test in First. Tests then run frames and read
 * the probe log, the scene name and the objects to see when the change happens, what survives it
 * and what a failed load leaves behind.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "tests/engine/core/TempDir.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

namespace {
constexpr float kDt = 1 / 60.f;

struct SceneLoading : ::testing::Test {
    LogCapture log;
    testutil::TempDir content;
    testutil::ContentDirSwap swap{content.path()};
    Engine engine;
    void SetUp() override {
        content.Write("scenes/First.yaml", "objects:\n  - name: Old\n    components:\n      - TestProbe: {perFrame: false}\n");
        content.Write("scenes/Second.yaml", "objects:\n  - name: New\n    components:\n      - TestProbe: {perFrame: false}\n");
        content.Write("scenes/Broken.yaml", "objects:\n  - name: New\n    components:\n      - NoSuchThing: {}\n");
        ASSERT_TRUE(engine.LoadSceneNow("First")) << log.Dump();
        // Drops Old's Awake and OnEnable. No frame has run yet, so Old.Start is still to come and
        // opens the logs below.
        probe::Clear();
    }
};
}  // namespace

TEST_F(SceneLoading, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    auto* old = Find("Old")->GetComponent<TestProbe>();
    std::vector<std::string> seenLate;
    // Records the scene name late in the frame: in frame 2 it must still be First, although
    // LoadScene was called in that frame's Update.
    old->onLateUpdate = [&](TestProbe&) { seenLate.push_back(Engine::Current().sceneName()); };
    old->onUpdate = [&](TestProbe&) {
        if (Time::frameCount == 2) Engine::Current().LoadScene("Second");
    };
    engine.Frame(kDt);
    engine.Frame(kDt);
    // The old scene ran its whole frame, then went; the new one woke.
    EXPECT_EQ(seenLate, (std::vector<std::string>{"First", "First"}));
    EXPECT_EQ(probe::Joined(), "Old.Start Old.OnDisable Old.OnDestroy New.Awake New.OnEnable");
    EXPECT_EQ(engine.sceneName(), "Second");
    EXPECT_EQ(Find("Old"), nullptr);
    EXPECT_NE(Find("New"), nullptr);
    engine.Frame(kDt);
    EXPECT_EQ(probe::Joined("New.Start"), "New.Start");
}

TEST_F(SceneLoading, AsyncLoadingClimbsTo90PercentThenActivates) {
    auto op = engine.LoadSceneAsync("Second");
    // Holds the finished load back: progress stops at 0.9 and isDone stays false for as long as
    // this is false.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 8; ++i) {
        engine.Frame(kDt);
        progress.push_back(op->progress);
        EXPECT_FALSE(op->isDone);
        EXPECT_EQ(engine.sceneName(), "First");   // the old scene runs on meanwhile
    }
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_NE(Find("Old"), nullptr);
    op->allowSceneActivation = true;
    // A single frame is enough for the change, since eight frames have already brought the load to
    // 0.9.
    engine.Frame(kDt);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.sceneName(), "Second");
    EXPECT_EQ(Find("Old"), nullptr);
    EXPECT_NE(Find("New"), nullptr);
}

TEST_F(SceneLoading, ObjectsMarkedToSurviveStay) {
    GameObject* keeper = engine.CreateObject("Keeper");
    GameObject* inner = engine.CreateObject("Inner", keeper);
    inner->AddComponent<TestProbe>()->perFrame = false;
    engine.DontDestroyOnLoad(inner);   // marks the whole hierarchy from its root
    Ref<GameObject> k(keeper), i(inner);
    EXPECT_TRUE(keeper->persistent());
    engine.LoadScene("Second");
    engine.Frame(kDt);
    EXPECT_TRUE(k && i);
    EXPECT_EQ(Find("Keeper/Inner"), inner);
    // The marked objects go through three loads in all, one of each kind, and must come out with
    // the same pointers.
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    auto op = engine.LoadSceneAsync("Second");
    engine.RunFrames(6, kDt);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(k && i);
    EXPECT_EQ(engine.scene().objects().size(), 3u);   // Keeper, Inner, New
    EXPECT_EQ(probe::Joined("Inner"), "Inner.Awake Inner.OnEnable Inner.Start");   // never restarted
}

TEST_F(SceneLoading, AFileThatDoesNotLoadKeepsTheCurrentScene) {
    GameObject* old = Find("Old");
    // The third name would lead to an existing file if it were used as a path, yet it has to be
    // refused like a missing one.
    const char* names[] = {"Missing", "Broken", "../scenes/First", ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Log::Clear();
        engine.LoadScene(name);
        engine.Frame(kDt);
        EXPECT_EQ(engine.sceneName(), "First");
        EXPECT_EQ(Find("Old"), old);
        // Checked before LoadSceneNow and LoadSceneAsync try the same name, so it counts the
        // queued load alone.
        EXPECT_EQ(log.Errors(), 1) << log.Dump();
        EXPECT_FALSE(engine.LoadSceneNow(name));

        auto op = engine.LoadSceneAsync(name);
        engine.RunFrames(6, kDt);
        EXPECT_TRUE(op->isDone);
        EXPECT_TRUE(op->failed);
        EXPECT_EQ(Find("Old"), old);
    }
    Log::Clear();
    engine.LoadScene("Broken");
    engine.Frame(kDt);
    EXPECT_TRUE(log.Contains("Broken.yaml:4:")) << log.Dump();
    // Old started and got nothing more: none of the failed loads disabled or destroyed it.
    EXPECT_EQ(probe::Joined(), "Old.Start");
}
