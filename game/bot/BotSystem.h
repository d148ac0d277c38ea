#pragma once
// Runs the bot, when the program was started with `--bot ROUTE`, before every frame's input
// sample, so that what it presses counts in that frame like a key pressed before it.
#include <memory>
#include <string>

#include "engine/scene/Engine.h"

class BotPlayer;

class BotSystem : public eng::EngineSystem {
public:
    explicit BotSystem(eng::Engine&);
    ~BotSystem() override;
    int Order() const override { return -200; }   // before the input system samples
    void BeginFrame() override;
    void SceneLoaded(const eng::Value& settings) override;

    // The route for the engines made from now on ("soak" or "soak:DAYS": the soak); false for a
    // route that does not exist.
    static bool Configure(const std::string& route);
    static bool IsSoak(const std::string& route);
    static BotPlayer* Current();   // the running bot of the current engine, if any
    static std::string RouteNames();

private:
    std::unique_ptr<BotPlayer> bot_;
};
