// The levels as they ship: once a day has begun, a frame in which nothing happens (no new day, no
// pick-up, no shot) searches the scene for nothing. What a behaviour needs of other objects is
// bound at the start and on each new day's "GetPlayer".
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/menus/LevelList.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

namespace {

TEST(QuietFrames, OnceTheDayHasBegunALevelsQuietFramesSearchNothing) {
    for (const char* level : {"Gameplay", "PuzzleHouse", "Playground"}) {
        SCOPED_TRACE(level);
        LogCapture log;
        Prefs::Reset();
        LevelList::Reset();
        PrefKeys::SelectedLevel.Set(1);
        auto engine = std::make_unique<Engine>();
        ASSERT_TRUE(engine->LoadSceneNow(level)) << log.Dump();
        const Scene& scene = engine->scene();
        for (int frame = 0; frame < 40 * 60 && !scene.FindWithTag("Player"); ++frame) engine->Frame(1 / 60.f);
        ASSERT_TRUE(scene.FindWithTag("Player")) << "the day never began";
        // The day's first seconds start what it brought and show the tutorial's first hint.
        engine->RunFrames(180, 1 / 60.f);
        const size_t searches = scene.searches();
        engine->RunFrames(120, 1 / 60.f);
        EXPECT_EQ(scene.searches(), searches) << "searches in two quiet seconds";
        engine.reset();
        TimeHalt::ReleaseAll();
    }
    Prefs::Reset();
    LevelList::Reset();
}

}  // namespace
