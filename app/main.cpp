// clownhouse: the game. Runs in a window, or headless for tests, bots and machines without a display.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/console/Console.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/platform/Args.h"
#include "engine/scene/Engine.h"

using namespace eng;

static const char* kFirstScene = "Sandbox";

int main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseArgs(std::vector<std::string>(argv, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), UsageLine());
        return 2;
    }
    AppArgs args = *parsed;

    Files::SetPersistentDataDir(args.dataDir.empty() ? Files::DefaultPersistentDataDir() : args.dataDir);
    Log::OpenFile(Files::PersistentDataDir() + "/clownhouse.log");
    if (args.seed) Random::Seed(*args.seed);

    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!args.headless && !(display && *display) && !(wayland && *wayland)) {
        std::fprintf(stderr, "No display found: running headless.\n");
        args.headless = true;
    }
    if (!args.headless) {
        std::fprintf(stderr, "The window is not part of this build yet: running headless.\n");
        args.headless = true;
    }

    EngineOptions opt;
    opt.headless = args.headless;
    opt.loadPrefs = true;
    Engine engine(opt);

    Console console(engine);
    if (args.fixedDt > 0) console.defaultDt = args.fixedDt;

    bool scripted = !args.script.empty() || args.console;
    std::string scene = args.scene.empty() ? (scripted ? "" : kFirstScene) : args.scene;
    if (!scene.empty() && !engine.LoadSceneNow(scene)) {
        std::fprintf(stderr, "The scene \"%s\" could not be loaded; see the log.\n", scene.c_str());
        return 1;
    }

    if (!args.script.empty()) {
        std::ifstream in(args.script);
        if (!in) {
            std::fprintf(stderr, "Cannot read the script %s\n", args.script.c_str());
            return 2;
        }
        console.Run(in);
    }
    if (args.console && !console.quitRequested()) console.Run(std::cin);
    int failures = console.failures();

    if (!scripted) {
        long frames = args.frames >= 0 ? args.frames : 300;
        float dt = args.fixedDt > 0 ? args.fixedDt : 1.0f / 60.0f;
        auto next = std::chrono::steady_clock::now();
        auto last = next;
        for (long k = 0; k < frames; ++k) {
            if (args.fixedDt > 0) {
                engine.Frame(dt);
                continue;
            }
            auto now = std::chrono::steady_clock::now();
            engine.Frame(std::chrono::duration<float>(now - last).count());
            last = now;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    Prefs::Save();
    return failures ? 1 : 0;
}
