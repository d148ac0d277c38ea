#pragma once
// Command-line arguments of the game executable.
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AppArgs {
    bool headless = false;
    std::string scene;
    long frames = -1;          // -1: run until quit (windowed) or the default headless run
    float fixedDt = 0;         // 0: real time
    std::optional<unsigned long long> seed;
    std::string dataDir;
    bool console = false;
    std::string script;
    std::string screenshot;
    bool touch = false;
    int width = 1280, height = 720;
    int quality = -1;          // a graphics quality level to start with; -1: the default
    std::string contentDir;    // the content folder; empty: CLOWNHOUSE_CONTENT, else the build's content/
    bool verbose = false;      // every log line on the terminal, not only warnings and errors
    std::string adsServer;     // base address of the ads configuration server; empty: the setting
    std::string record;        // write every frame's input and the state hashes to this file
    std::string replay;        // play a recording back and check its hashes
    std::string bot;           // a bot route to play (--bot ROUTE); empty: the player plays
};

// Parses argv; on a malformed or unknown argument returns nullopt with the reason.
std::optional<AppArgs> ParseArgs(const std::vector<std::string>& argv, std::string& error);
const char* UsageLine();

}  // namespace eng
