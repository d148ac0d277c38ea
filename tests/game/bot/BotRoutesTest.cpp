// The bot's routes against the houses they play: every goal names objects the house has (a
// renamed lever or key would leave the bot standing about), and the order of goals holds
// together. The routes themselves are played end to end by the bot.* tests.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/bot/BotGoal.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotSenses.h"
#include "game/bot/BotSystem.h"
#include "game/daycycle/GamePlayController.h"

using namespace eng;

TEST(BotRoutes, NamesAndOrderHoldTogether) {
    std::set<std::string> names;
    for (const BotRoute& r : BotRoutes()) {
        EXPECT_TRUE(names.insert(r.scene + ":" + r.name).second) << r.scene << " has two routes named " << r.name;
        EXPECT_EQ(FindBotRoute(r.name, r.scene), &r);
        // Without a house named, the game's own.
        ASSERT_TRUE(FindBotRoute(r.name)) << r.name;
        EXPECT_EQ(FindBotRoute(r.name)->scene, "Gameplay");
        std::set<std::string> ids;
        for (const BotGoalSpec& g : r.goals) {
            for (const std::string& a : g.after)
                EXPECT_TRUE(ids.count(a)) << r.name << ": " << g.id << " comes after " << a << ", which is not before it";
            EXPECT_TRUE(ids.insert(g.id).second) << r.name << ": two goals named " << g.id;
        }
        EXPECT_GT(r.timeLimit, 0);
    }
    for (const char* needed : {"door", "roof", "roof-captive", "deaths"}) EXPECT_TRUE(FindBotRoute(needed)) << needed;
    EXPECT_EQ(FindBotRoute("teleport"), nullptr);
    EXPECT_EQ(FindBotRoute("door", "Intro"), nullptr);
    EXPECT_FALSE(BotSystem::Configure("teleport"));
}

// Each route's house, once the first day has begun: what every goal needs is there, or will
// come (a goal waiting for what it must see first), or the goal may be left out.
TEST(BotRoutes, EveryHouseHasWhatItsGoalsName) {
    std::set<std::string> scenes;
    for (const BotRoute& r : BotRoutes()) scenes.insert(r.scene);
    for (const std::string& scene : scenes) {
        LogCapture log;
        Prefs::Reset();
        Engine engine;
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << log.Dump();
        auto* gc = engine.scene().FindObjectOfType<GamePlayController>();
        ASSERT_TRUE(gc);
        for (int k = 0; k < 64 * 40 && gc->CurrentDayCount == 0; ++k) engine.Frame(1.0f / 64);
        ASSERT_EQ(gc->CurrentDayCount, 1) << scene;
        BotSenses senses;
        senses.SceneChanged();
        senses.Refresh();
        for (const BotRoute& r : BotRoutes()) {
            if (r.scene != scene) continue;
            for (const BotGoalSpec& spec : r.goals) {
                auto goal = MakeBotGoal(spec);
                ASSERT_TRUE(goal);
                if (!spec.optional) EXPECT_TRUE(goal->Present(senses)) << r.name << ": " << goal->Describe();
                // A condition names an object that must at least be in the file (maybe inactive).
                for (const BotCondition* c : {&spec.done, &spec.ready})
                    if (c->check != BotCheck::None && c->check != BotCheck::Exists && c->check != BotCheck::Missing)
                        EXPECT_TRUE(engine.scene().FindPath(c->object, true)) << r.name << ": " << c->object;
            }
        }
    }
}
