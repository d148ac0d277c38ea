// The menus: how long a change of screen takes to build its scene (every change passes the
// loading scene, so a player waits for two of these), against parsing the same scene file alone;
// and a change of language with the settings open (every visible text re-translated in the next
// frame), against the same menu frame without a change.
#include <benchmark/benchmark.h>

#include <yaml-cpp/yaml.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/services/Localization.h"
#include "engine/ui/Text.h"
#include "game/menus/NVX_SimpleMenu.h"

namespace {
using namespace eng;

constexpr float kDt = 1.0f / 60.0f;
const char* const kScenes[] = {"TOLVInGameLoadingAnimated", "MainMenu", "LevelSelection", "Gameplay"};

void BM_SceneFileParseOnly(benchmark::State& state) {
    const std::string path = Files::ContentDir() + "/scenes/" + kScenes[state.range(0)] + ".yaml";
    for (auto _ : state) {
        YAML::Node n = YAML::LoadFile(path);
        benchmark::DoNotOptimize(n);
    }
    state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_SceneFileParseOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_SceneLoad(benchmark::State& state) {
    Log::SetEcho(false);
    Prefs::Reset();
    Engine engine;
    for (auto _ : state)
        if (!engine.LoadSceneNow(kScenes[state.range(0)])) state.SkipWithError("the scene did not load");
    state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The main menu with its settings panel showing, as a player changing the language sees it.
struct SettingsOpen {
    Engine engine;
    SettingsOpen() {
        Log::SetEcho(false);
        Prefs::Reset();
        Localization::Reset();
        if (!engine.LoadSceneNow("MainMenu")) std::abort();
        engine.RunFrames(2, kDt);
        Find("Menu")->GetComponent<NVX_SimpleMenu>()->SettingsToggle();
        engine.RunFrames(60, kDt);
    }
};

void BM_MenuFrame(benchmark::State& state) {
    SettingsOpen menu;
    for (auto _ : state) menu.engine.Frame(kDt);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_LanguageSwitchAndFrame(benchmark::State& state) {
    SettingsOpen menu;
    const char* languages[] = {"Deutsch", "English"};
    int i = 0;
    for (auto _ : state) {
        Localization::SetCurrentLanguage(languages[i++ & 1]);
        menu.engine.Frame(kDt);
    }
    // The switch must have reached the texts, or this measured nothing.
    Localization::SetCurrentLanguage("Deutsch");
    menu.engine.Frame(kDt);
    GameObject* heading = Find("SettingsCanvas/Settings/Panel/Heading");
    if (!heading || heading->GetComponent<Text>()->text != "EINSTELLUNGEN") state.SkipWithError("the texts did not change");
}
BENCHMARK(BM_LanguageSwitchAndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
