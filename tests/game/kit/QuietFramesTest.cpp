// The levels as they ship: once a day has begun, a frame in which nothing happens (no new day, no
// pick-up, no shot) searches the scene for nothing. What a behaviour needs of other objects is
// bound at the start and on each new day's "GetPlayer".
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "game/menus/PrefKeys.h"
#include "game/weapons/NVX_WeaponsManager.h"
#include "tests/game/HouseFixture.h"

using namespace eng;

namespace {

struct QuietFrames : housetest::LevelFixture {};

TEST_F(QuietFrames, OnceTheDayHasBegunALevelsQuietFramesSearchNothing) {
    for (const char* level : {"Gameplay", "PuzzleHouse", "Playground"}) {
        SCOPED_TRACE(level);
        NewEngine();
        Prefs::Reset();
        LevelList::Reset();
        PrefKeys::SelectedLevel.Set(1);
        LoadAndBeginDay(level);
        if (HasFatalFailure()) return;
        const Scene& scene = engine->scene();
        // The day's first seconds start what it brought and show the tutorial's first hint.
        engine->RunFrames(180, 1 / 60.f);
        size_t searches = scene.searches();
        engine->RunFrames(120, 1 / 60.f);
        EXPECT_EQ(scene.searches(), searches) << "searches in two quiet seconds";

        // A player without a weapons manager (the inventory room's has none): what misses it may
        // look once as it goes, then waits for the next day instead of searching on.
        for (NVX_WeaponsManager* m : FindObjectsOfType<NVX_WeaponsManager>()) engine->DestroyImmediate(m);
        ASSERT_FALSE(FindObjectOfType<NVX_WeaponsManager>());
        engine->RunFrames(2, 1 / 60.f);
        searches = scene.searches();
        engine->RunFrames(120, 1 / 60.f);
        EXPECT_EQ(scene.searches(), searches) << "searches in two quiet seconds without a weapons manager";
    }
}

}  // namespace
