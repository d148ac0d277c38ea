/*
 * Turns a route name into a bot that thinks once a frame. Configure checks the name and stores it
 * in globals shared by every engine; BeginFrame then creates its own system's bot on the first
 * frame that finds a route set.
 */
#include "game/bot/BotSystem.h"

#include "game/bot/BotPlayer.h"
#include "game/bot/BotRoute.h"

using namespace eng;

namespace {
std::string gRoute;
bool gSoak = false;
int gSoakDays = 1000;
BotSystem* gCurrent = nullptr;
}  // namespace

BotSystem::BotSystem(Engine&) {}

BotSystem::~BotSystem() {
    // Another engine's system may have become current since, and its pointer must survive this
    // one's end.
    if (gCurrent == this) gCurrent = nullptr;
}

bool BotSystem::Configure(const std::string& route) {
    // "soak" plays 1,000 days, "soak:N" N days.
    gSoak = route == "soak" || route.rfind("soak:", 0) == 0;
    if (gSoak && route.size() > 5) {
        int days = 0;
        for (char c : route.substr(5)) {
            // The bound is tested before the next digit is added, so days stays at or below
            // 10,000,009 and cannot overflow an int.
            if (c < '0' || c > '9' || days > 1000000) return false;
            days = days * 10 + (c - '0');
        }
        if (days < 1) return false;
        gSoakDays = days;
    }
    if (!route.empty() && !gSoak && !FindBotRoute(route)) return false;
    gRoute = route;
    return true;
}

bool BotSystem::IsSoak(const std::string& route) { return route == "soak" || route.rfind("soak:", 0) == 0; }


std::string BotSystem::RouteNames() {
    std::string names;
    for (const BotRoute& r : BotRoutes()) names += (names.empty() ? "" : ", ") + r.name;
    return names + ", soak";
}

BotPlayer* BotSystem::Current() { return gCurrent ? gCurrent->bot_.get() : nullptr; }

void BotSystem::BeginFrame() {
    if (gRoute.empty()) return;
    // FindBotRoute is dereferenced unchecked: this relies on Configure having refused unknown
    // names.
    if (!bot_) bot_ = gSoak ? std::make_unique<BotPlayer>(gSoakDays) : std::make_unique<BotPlayer>(*FindBotRoute(gRoute));
    gCurrent = this;
    bot_->Think();
}

void BotSystem::SceneLoaded(const Value&) {
    if (bot_) bot_->SceneLoaded();
}

ENG_SYSTEM(BotSystem)
