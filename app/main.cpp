// clownhouse: the game. Runs in a window, or headless for tests, bots and machines without a display.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "engine/console/Console.h"
#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Interrupt.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/platform/App.h"
#include "engine/platform/Args.h"
#include "engine/platform/Replay.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StateHash.h"
#include "engine/scene/Template.h"
#include "engine/services/ServiceSettings.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotSystem.h"

using namespace eng;

static const char* kFirstScene = "Intro";

// The last save decides the exit code: a store that could not be written is a failed run.
static bool SavePrefsAtExit() {
    if (Prefs::Save()) return true;
    std::fprintf(stderr, "%s\n", Prefs::LastProblem().c_str());
    return false;
}

int main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseArgs(std::vector<std::string>(argv, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), UsageLine());
        return 2;
    }
    AppArgs args = *parsed;

    Files::SetPersistentDataDir(args.dataDir.empty() ? Files::DefaultPersistentDataDir() : args.dataDir);
    if (!args.contentDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(args.contentDir, ec)) {
            std::fprintf(stderr, "--content %s is not a folder.\n", args.contentDir.c_str());
            return 2;
        }
        Files::SetContentDir(args.contentDir);
    }
    // The whole log goes to its file; the terminal shows warnings and errors unless --verbose.
    std::string logPath = Files::PersistentDataDir() + "/clownhouse.log";
    Log::OpenFile(logPath);
    Log::SetEchoLevel(args.verbose ? LogLevel::Info : LogLevel::Warning);
    if (!Log::FileOpen()) Log::Warning("Cannot write the log file {}; the log goes to the terminal only", logPath);
    Interrupt::InstallHandlers();
    if (std::string holder; !Files::ClaimDataFolder(holder))
        Log::Warning("Another copy of the game ({}) uses the data folder {}: the preferences each saves are merged key "
                     "by key, the last save of a key wins",
                     holder, Files::PersistentDataDir());
    // A replay starts as its recording did: the same seed, scene, controls, quality and preferences.
    Recording replayed;
    if (!args.replay.empty()) {
        std::string err;
        if (!LoadRecording(args.replay, replayed, err)) {
            std::fprintf(stderr, "The recording cannot be replayed: %s\n", err.c_str());
            return 2;
        }
        args.seed = replayed.seed;
        args.fixedDt = replayed.fixedDt;
        args.scene = replayed.scene;
        args.touch = replayed.touch;
        args.quality = replayed.quality;
        args.headless = true;
        UseRecordedPrefs(replayed);
    }
    if (!args.record.empty() && !args.seed) args.seed = 0x5eed;   // the generator's own start, said out loud
    if (args.seed) Random::Seed(*args.seed);
    ServiceSettings::adsServer = args.adsServer;

    // A bot plays its route's house (or --scene) until an end screen shows; it ends the run itself.
    const BotRoute* botRoute = nullptr;
    if (!args.bot.empty()) {
        botRoute = BotSystem::IsSoak(args.bot) ? FindBotRoute("deaths") : FindBotRoute(args.bot);
        if (!botRoute || !BotSystem::Configure(args.bot)) {
            std::fprintf(stderr, "There is no bot route \"%s\" (routes: %s).\n", args.bot.c_str(),
                         BotSystem::RouteNames().c_str());
            return 2;
        }
        if (!args.script.empty() || args.console || !args.replay.empty()) {
            std::fprintf(stderr, "--bot plays by itself: it takes no --script, --console or --replay (a recording of a bot "
                                 "run replays without it).\n");
            return 2;
        }
        // The soak restarts its levels with the end screens' button, which loads "Gameplay".
        if (args.scene.empty()) args.scene = BotSystem::IsSoak(args.bot) ? "Gameplay" : botRoute->scene;
        if (args.frames < 0) args.frames = 100000000;
    }

    bool scripted = !args.script.empty() || args.console;
    // A script with a screenshot sets the scene up, then the window draws it (the menus'
    // screenshots of screens that a click or a death opens).
    const bool staged = !args.script.empty() && !args.screenshot.empty();
    if (!args.screenshot.empty() && (args.headless || (scripted && !staged) || !HasDisplay())) {
        std::fprintf(stderr, "A screenshot needs a display (run under xvfb-run without --headless).\n");
        return 1;
    }
    if (!args.headless && !scripted && !HasDisplay()) {
        std::fprintf(stderr, "No display found: running headless.\n");
        args.headless = true;
    }
    // Scripts and the standard-input console drive the frames themselves, headless.
    if (scripted && !staged) args.headless = true;

    EngineOptions opt;
    opt.headless = args.headless;
    opt.loadPrefs = args.replay.empty();   // a replay never writes the player's preferences
    Engine engine(opt);
    // A replay's start scene is the recording's, even none (a script loaded it).
    std::string scene = args.scene.empty() && args.replay.empty() ? (scripted ? "" : kFirstScene) : args.scene;
    // Both ends take over the web requests and the calendar before the start scene asks for them.
    std::optional<Recorder> recorder;
    std::optional<Player> player;
    if (!args.record.empty()) {
        Recording header;
        header.seed = *args.seed;
        header.fixedDt = args.fixedDt;
        header.scene = scene;
        header.touch = args.touch;
        header.quality = args.quality;
        recorder.emplace(engine, header);
    }
    if (!args.replay.empty()) player.emplace(engine, replayed);

    if (args.quality >= 0 && !QualitySettings::SetQualityLevel(args.quality))
        std::fprintf(stderr, "There is no quality level %d; keeping \"%s\".\n", args.quality,
                     QualitySettings::current().name.c_str());

    Console console(engine);
    if (args.fixedDt > 0) console.defaultDt = args.fixedDt;

    if (!scene.empty() && !engine.LoadSceneNow(scene)) {
        std::fprintf(stderr, "The scene \"%s\" could not be loaded; see the log.\n", scene.c_str());
        return 1;
    }
    if (args.touch) {
        // The phone's on-screen controls, kept across scene changes.
        std::string err;
        auto controls = std::static_pointer_cast<Template>(Assets::Load(Template::kAssetKind, "TouchControls", err));
        if (controls) engine.DontDestroyOnLoad(engine.Instantiate(*controls));
        else Log::Error("The touch controls could not be made: {}", err);
    }

    if (player) {
        ReplayResult r = player->Run();
        std::fputs(HashReport(r.hashes, r.finalHash).c_str(), stdout);
        std::fflush(stdout);
        if (!r.played) {
            std::fprintf(stderr, "The recording %s cannot be replayed: %s\n", args.replay.c_str(), r.error.c_str());
            return 2;
        }
        if (!r.matched) {
            Log::Error("replay diverged at second {} (recorded {}, replayed {})", r.divergedSecond, HashText(r.expected),
                       HashText(r.actual));
            return 4;
        }
        std::printf("Replay of %s: %zu frames, every second as recorded\n", args.replay.c_str(), r.frames);
        Log::Info("Replay of {}: {} frames, every second as recorded, final hash {}", args.replay, r.frames, HashText(r.finalHash));
        return SavePrefsAtExit() ? 0 : 3;
    }
    if (recorder) recorder->Start();
    // The recording is written however the run ends.
    auto finishRecording = [&]() -> bool {
        if (!recorder) return true;
        Recording rec = recorder->Finish();
        recorder.reset();
        std::vector<uint64_t> seconds;
        for (auto& h : rec.hashes) seconds.push_back(h.value);
        std::fputs(HashReport(seconds, rec.finalHash).c_str(), stdout);
        std::fflush(stdout);
        std::string err;
        if (!SaveRecording(args.record, rec, err)) {
            std::fprintf(stderr, "The recording was not saved: %s\n", err.c_str());
            return false;
        }
        Log::Info("Recorded {} frames to {}", rec.frames.size(), args.record);
        return true;
    };

    if (!args.script.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(args.script, ec)) {
            std::fprintf(stderr, "The script %s is a directory, not a file\n", args.script.c_str());
            return 2;
        }
        std::ifstream in(args.script);
        if (!in) {
            std::fprintf(stderr, "Cannot read the script %s\n", args.script.c_str());
            return 2;
        }
        console.Run(in);
    }
    if (args.console && !console.quitRequested() && !Interrupt::Requested()) console.Run(std::cin);
    int failures = console.failures();

    if (!scripted || staged) {
        std::optional<int> code;
        if (!args.headless) code = RunWindowed(engine, console, args);
        if (!code) {
            if (!args.screenshot.empty()) return 1;
            RunHeadless(engine, args);
        } else if (*code != 0) {
            finishRecording();
            SavePrefsAtExit();
            return *code;
        }
    }
    bool recorded = finishRecording();
    if (!SavePrefsAtExit()) return 3;
    if (botRoute && !Interrupt::Requested()) {
        if (!recorded) return 1;
        // The run's outcome: the screen it ended on, and 0 only for the route's own screen.
        BotPlayer* bot = BotSystem::Current();
        std::printf("%s\n", bot ? bot->Report().c_str() : "Bot: it never played");
        return bot && bot->succeeded() ? 0 : 1;
    }
    if (!recorded) return 1;
    if (Interrupt::Requested()) {
        Log::Warning("Stopped by signal {}; the preferences are saved", Interrupt::Signal());
        return Interrupt::ExitCode();
    }
    return failures ? 1 : 0;
}
