/*
 * Drives the main menu, its settings panel and the small settings components in a real engine,
 * frame by frame, and compares three places that must agree: the controls, the stored preferences
 * and the engine's quality and fog settings. Those stores are static and outlive a single engine,
 * so the fixture clears them around every test. A test stores any preference it needs before
 * loading, because the scene reads them as it starts, then loads MainMenu or a small scene written
 * as text, and runs frames wherever a component acts in its update.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "engine/services/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menus/AdCalls.h"
#include "game/menus/CameraFarSettings.h"
#include "game/menus/DisableWhenInvisible.h"
#include "game/menus/NVX_SimpleMenu.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/SetCameraFarSettings.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

namespace {

struct Settings : ::testing::Test {
    LogCapture log;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        // The stores are cleared before the engine exists, so nothing it creates can pick up a
        // value left by an earlier test.
        Prefs::Reset();
        Localization::Reset();
        AdCalls::Reset();
        QualitySettings::Reset();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first: whatever its objects write while they are being destroyed is then
        // wiped by the resets below.
        engine.reset();
        Prefs::Reset();
        Localization::Reset();
        QualitySettings::Reset();
        TimeHalt::ReleaseAll();
    }
    // On failure ASSERT_TRUE leaves only this helper, not the calling test, so the lines after a
    // failed load still run; the log dump tells why the load failed.
    void Load(const char* scene) { ASSERT_TRUE(engine->LoadSceneNow(scene)) << log.Dump(); }
    void LoadText(const std::string& text) { ASSERT_TRUE(engine->LoadSceneFromText(text, "SettingsFixture")) << log.Dump(); }
    // Sixty frames make one second, so Frames(30) is half a second of game time.
    void Frames(int n) { engine->RunFrames(n, 1 / 60.f); }
    // Gives null in two cases: no object at the path, which also records a failure, and an object
    // without the component, which records nothing here. Callers that use the result directly rely
    // on both being present.
    template <class C> C* At(const std::string& path) {
        GameObject* g = Find(path);
        EXPECT_TRUE(g) << path;
        return g ? g->GetComponent<C>() : nullptr;
    }
    NVX_SimpleMenu* Menu() { return At<NVX_SimpleMenu>("Menu"); }
    // This is a toggle, so it opens the panel only from the closed state; the two frames let the
    // new controls start and take their values.
    void OpenSettings() {
        Menu()->SettingsToggle();
        Frames(2);
    }
};

}  // namespace

// A first start that opens the settings writes the defaults and runs the engine at quality 1.
TEST_F(Settings, OpeningTheSettingsWritesTheDefaultsOfAFirstStart) {
    Load("MainMenu");
    Frames(1);
    EXPECT_FALSE(PrefKeys::DifficultyLevel.Present()) << "the menu alone writes nothing";
    OpenSettings();
    EXPECT_EQ(Prefs::GetInt("DifficultyLevel"), 2);
    EXPECT_EQ(Prefs::GetInt("QualityLevel"), 1);
    EXPECT_EQ(Prefs::GetFloat("MouseSensitivity"), 0.25f);
    // View distance is the exception among the defaults: its key stays absent, and the slider
    // shows 2, the level that an absent key stands for.
    EXPECT_FALSE(PrefKeys::FarSettings.Present());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(At<Slider>("SettingsCanvas/Settings/Panel/ViewDistance")->value(), 2);
    EXPECT_EQ(At<Dropdown>("SettingsCanvas/Settings/Panel/Difficulty")->value(), 2);
    EXPECT_EQ(At<Slider>("SettingsCanvas/Settings/Panel/Sensitivity")->value(), 0.25f);
}

// What the player changes is stored at once; a stored value the control cannot show is shown as
// the nearest it can, and kept until the player chooses.
TEST_F(Settings, EachControlStoresAtOnceAndOutOfRangeValuesAreKept) {
    // All three values lie outside what the controls offer and are stored before the load, so that
    // opening the panel meets them. Difficulty 7 and view distance 9 both show as 3, the top
    // entry, and quality -3 as 0.
    PrefKeys::DifficultyLevel.Set(7);
    PrefKeys::FarSettings.Set(9);
    PrefKeys::QualityLevel.Set(-3);
    Load("MainMenu");
    OpenSettings();
    auto* difficulty = At<Dropdown>("SettingsCanvas/Settings/Panel/Difficulty");
    EXPECT_EQ(difficulty->value(), 3);
    EXPECT_EQ(PrefKeys::DifficultyLevel.Get(), 7);
    EXPECT_TRUE(log.Contains("DifficultyLevel 7 is not on the list"));
    EXPECT_EQ(At<Slider>("SettingsCanvas/Settings/Panel/ViewDistance")->value(), 3);
    EXPECT_EQ(PrefKeys::FarSettings.Get(), 9);
    // The quality dropdown re-applies what it shows, so the engine never runs at level -3.
    EXPECT_EQ(PrefKeys::QualityLevel.Get(), 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    // No frame runs between a change and its check, so the value has to be stored inside the
    // control's own change callback.
    difficulty->SetValue(1);
    EXPECT_EQ(PrefKeys::DifficultyLevel.Get(), 1);
    At<Slider>("SettingsCanvas/Settings/Panel/Sensitivity")->SetValue(0.6f);
    EXPECT_EQ(PrefKeys::MouseSensitivity.Get(), 0.6f);
    At<Dropdown>("SettingsCanvas/Settings/Panel/Quality")->SetValue(4);
    EXPECT_EQ(PrefKeys::QualityLevel.Get(), 4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
}

TEST_F(Settings, TheViewDistanceTable) {
    LoadText(R"(
objects:
  - name: Camera
    components:
      - Camera: {}
      - SetCameraFarSettings: {MultiplicationFactor: 2}
  - name: Slider
    components:
      - RectTransform: {}
      - Slider: {minValue: 0, maxValue: 3}
      - CameraFarSettings: {}
)");
    Frames(1);
    // Absent: level 2.
    EXPECT_EQ(RenderSettings::fogStartDistance, 7);
    EXPECT_EQ(RenderSettings::fogEndDistance, 24);
    // The far plane is the end of the fog times MultiplicationFactor: 24 * 2 = 48 at level 2, and
    // 20 * 2 = 40 at level 1.
    EXPECT_EQ(At<Camera>("Camera")->farClipPlane, 48);
    // A slider at 2.9 is level 2; at 1 with the factor 2: fog 6.125 to 20, far plane 40.
    auto* slider = At<Slider>("Slider");
    slider->SetValue(2.9f);
    // This SetValue takes no number: it reads the slider on its own object, drops the fraction
    // (2.9 becomes 2) and stores the level. Fog and camera follow in the same call, as the checks
    // for level 1 run without a frame in between.
    At<CameraFarSettings>("Slider")->SetValue();
    EXPECT_EQ(PrefKeys::FarSettings.Get(), 2);
    slider->SetValue(1);
    At<CameraFarSettings>("Slider")->SetValue();
    EXPECT_EQ(PrefKeys::FarSettings.Get(), 1);
    EXPECT_EQ(RenderSettings::fogStartDistance, 6.125f);
    EXPECT_EQ(RenderSettings::fogEndDistance, 20);
    EXPECT_EQ(At<Camera>("Camera")->farClipPlane, 40);
    // A level outside the table leaves the fog and still sets the far plane from it.
    PrefKeys::FarSettings.Set(9);
    At<SetCameraFarSettings>("Camera")->SetFarSettings();
    EXPECT_EQ(RenderSettings::fogEndDistance, 20);
    EXPECT_EQ(At<Camera>("Camera")->farClipPlane, 40);
}

TEST_F(Settings, QualityGatedObjectsExistOnlyAtOrAboveTheirLevel) {
    const std::string scene = R"(
objects:
  - name: Fancy
    components:
      - RemoveWhenQualityLessThan: {QualityIndex: 2}
)";
    struct Case {
        int stored;   // -1: absent
        bool kept;
    };
    // The limit itself is enough to stay: with QualityIndex 2, level 2 keeps the object and level
    // 1 loses it. An absent key counts as below the limit.
    for (Case c : {Case{-1, false}, Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}}) {
        Prefs::DeleteAll();
        if (c.stored >= 0) PrefKeys::QualityLevel.Set(c.stored);
        LoadText(scene);
        // The object removes itself once the scene runs, so the lookup has to wait for a frame.
        Frames(1);
        EXPECT_EQ(Find("Fancy") != nullptr, c.kept) << "QualityLevel " << c.stored;
    }
}

TEST_F(Settings, AFadingPanelBlocksPressesUntilItsAlphaIsExactlyZero) {
    LoadText(R"(
objects:
  - name: Panel
    components:
      - RectTransform: {}
      - CanvasGroup: {alpha: 1}
      - DisableWhenInvisible: {}
)");
    auto* group = At<CanvasGroup>("Panel");
    // The value 0.001 is the telling one: a panel too faint to see must still block, so a
    // component that compared with a small threshold would fail here.
    for (float a : {1.0f, 0.5f, 0.001f}) {
        group->alpha = a;
        Frames(1);
        EXPECT_TRUE(group->blocksRaycasts) << a;
    }
    group->alpha = 0;
    Frames(1);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(Settings, TheDropdownMirrorAndTheFrameRateReadouts) {
    LoadText(R"(
objects:
  - name: Me
    components:
      - RectTransform: {}
      - Dropdown: {options: [a, b, c]}
      - SyncDropDown: {Other: Other}
  - name: Other
    components:
      - RectTransform: {}
      - Dropdown: {options: [a, b, c]}
  - name: Rate
    components:
      - RectTransform: {}
      - Text: {}
      - TargetFrameRate: {}
  - name: Sync
    components:
      - RectTransform: {}
      - Text: {}
      - vSync: {}
)");
    At<Dropdown>("Me")->SetValue(2);
    Frames(1);
    EXPECT_EQ(At<Dropdown>("Other")->value(), 2);
    // The change to Other lasts until the next frame, when the mirror copies the 2 of Me over it
    // again.
    At<Dropdown>("Other")->SetValue(0);
    Frames(1);
    EXPECT_EQ(At<Dropdown>("Other")->value(), 2) << "one way, from Me";
    EXPECT_EQ(At<Text>("Sync")->text, std::to_string(QualitySettings::vSyncCount()));
    QualitySettings::SetVSyncCount(0);
    Frames(1);
    EXPECT_EQ(At<Text>("Sync")->text, "0");
    EXPECT_FALSE(At<Text>("Rate")->text.empty());
}

// The graphics options act on the settings in force and store nothing.
TEST_F(Settings, TheGraphicsOptionsMapTheirIndices) {
    Load("MainMenu");
    OpenSettings();
    // Counted after the panel is open, because opening it writes the defaults of a first start and
    // would otherwise spoil the comparison at the end.
    const size_t stored = Prefs::All().size();
    // Goes through the dropdown rather than calling the menu, so the link from each control to its
    // option is tested as well.
    auto pick = [&](const char* name, int index) { At<Dropdown>(std::string("SettingsCanvas/Settings/Panel/") + name)->SetValue(index); };
    pick("AA", 3);
    EXPECT_EQ(QualitySettings::antiAliasing(), 8);
    pick("AA", 0);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    pick("TextureQuality", 1);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 1);
    // Texture quality runs against the limit it sets: index 0 gives 2, index 1 gives 1 and index 2
    // gives 0.
    pick("TextureQuality", 0);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 2);
    pick("TextureQuality", 2);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 0);
    pick("AS", 2);
    EXPECT_EQ(QualitySettings::anisotropicFiltering(), AnisotropicFiltering::ForceEnable);
    pick("GeometryLevel", 2);
    EXPECT_EQ(QualitySettings::skinWeights(), 4);
    pick("ShadowsCascades", 1);
    EXPECT_EQ(QualitySettings::shadowCascades(), 2);
    auto* vsync = At<Toggle>("SettingsCanvas/Settings/Panel/VSyncToogle");
    vsync->SetIsOn(false);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    vsync->SetIsOn(true);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(Prefs::All().size(), stored);
    // A missing control makes its option do nothing.
    Find("SettingsCanvas/Settings/Panel/AA")->SetName("Gone");
    Menu()->MSAALevel(0);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
}

TEST_F(Settings, TheSettingsPanelFadesInAndOut) {
    Load("MainMenu");
    Frames(1);
    Menu()->SettingsToggle();
    Frames(30);
    GameObject* panel = Find("SettingsCanvas/Settings");
    ASSERT_TRUE(panel);
    EXPECT_GT(panel->GetComponent<CanvasGroup>()->alpha, 0.9f);
    // Twice within a second: the second finds it still there and schedules a second hide.
    Menu()->SettingsToggle();
    Frames(6);
    Menu()->SettingsToggle();
    EXPECT_TRUE(Find("SettingsCanvas/Settings"));
    // 65 frames are about 1.08 seconds after the second toggle, long enough for both hides to run.
    // The panel is gone after the first, so the later one must cope with finding nothing, and
    // IsInvoking shows that none is left pending.
    engine->RunFrames(65, 1 / 60.f);
    EXPECT_FALSE(Find("SettingsCanvas/Settings"));
    EXPECT_EQ(Menu()->IsInvoking("HideSettings"), false);
    EXPECT_EQ(Find("Canvas/Version")->GetComponent<Text>()->text.substr(0, 1), "v");
}

// The menu's own load asks for one play-button ad and waits in real seconds, so a halted game
// does not make it wait a hundred times longer.
TEST_F(Settings, TheMenusOwnLoadWaitsInRealTime) {
    Load("MainMenu");
    Frames(1);
    Time::timeScale = 0.01f;
    Menu()->DemoSceneLoadAsync("LevelSelection");
    Menu()->DemoSceneLoadAsync("LevelSelection");
    EXPECT_EQ(AdCalls::Count("ShowStartButtonPressAdd"), 1) << "the second is refused while the first runs";
    EXPECT_FALSE(Menu()->fadeInMusic);
    // 240 frames are four real seconds but only 0.04 seconds of scaled time, so a wait counted in
    // scaled time would still be running here.
    engine->RunFrames(4 * 60, 1 / 60.f);
    // The time scale is static and would carry over into later tests, so it is put back here.
    Time::timeScale = 1;
    EXPECT_EQ(engine->sceneName(), "LevelSelection");
}
