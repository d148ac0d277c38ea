/*
 * Loads a small scene built from text and checks how the saved difficulty and level numbers shape
 * the start of a game, through the clown's health and the player's position. The tests set both
 * preferences before Start loads the scene, since the values take effect while the controller
 * comes up. The last test calls the health formula directly, without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "game/daycycle/GamePlayController.h"
#include "game/menus/LevelList.h"
#include "tests/game/HouseFixture.h"

using namespace eng;

namespace {

struct LevelData : housetest::LevelFixture {
    void SetUp() override {
        LevelFixture::SetUp();
        std::string error;
        auto t = SceneBuilder::BuildTemplate("name: Hero\ntag: Player\n", "LdPlayer", "LdPlayer.yaml", error);
        ASSERT_TRUE(t) << error;
        // The scene text names the player template as LdPlayer, so it has to be registered before
        // any test loads that scene.
        Assets::Add(Template::kAssetKind, "LdPlayer", t);
    }
    // Splices the flag into the scene text so that one scene serves both modes. The result is null
    // when no controller came up, which is why callers assert on it.
    GamePlayController* Start(bool useLevels) {
        std::string scene = std::string(R"(
objects:
  - name: Controller
    components:
      - GamePlayController:
          Player: LdPlayer
          PlayerInitialPosition: Spawn
          GameStartSequenceDuration: 0
          UseLevelData: )") + (useLevels ? "true" : "false") + R"(
  - name: Spawn
    position: [20, 0, 30]
    rotation: [0, 90, 0]
)";
        EXPECT_TRUE(engine->LoadSceneFromText(scene, "LevelData")) << log.Dump();
        engine->RunFrames(2, 1 / 60.f);
        return engine->scene().FindObjectOfType<GamePlayController>();
    }
};

TEST_F(LevelData, TheSelectedLevelPlacesThePlayerAndScalesTheClownsHealth) {
    Prefs::SetInt("DifficultyLevel", 2);   // 750
    Prefs::SetInt("SelectedLevel", 2);     // the kitchen, factor 3
    GamePlayController* gc = Start(true);
    ASSERT_TRUE(gc);
    // Each factor step above 1 adds a tenth of the base health: 750 + 2 * 75 = 900.
    EXPECT_FLOAT_EQ(gc->LastClownHealth, 900);
    GameObject* player = Find("Player");
    ASSERT_TRUE(player) << log.Dump();
    EXPECT_EQ(player->transform().position(), LevelList::At(2)->StartPosition);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3);   // the turn still comes from the scene
}

TEST_F(LevelData, WithoutLevelDataOrWithAnUnknownLevelTheScenesValuesHold) {
    for (auto [useLevels, selected] : {std::pair{false, 2}, std::pair{true, 42}, std::pair{true, -1}}) {
        // Without this, the warning about level 42 would still be in the log when -1 is checked.
        Log::Clear();
        Prefs::SetInt("DifficultyLevel", 2);
        Prefs::SetInt("SelectedLevel", selected);
        GamePlayController* gc = Start(useLevels);
        ASSERT_TRUE(gc);
        EXPECT_FLOAT_EQ(gc->LastClownHealth, 750);
        ASSERT_TRUE(Find("Player"));
        EXPECT_EQ(Find("Player")->transform().position(), Vec3(20, 0, 30));
        EXPECT_EQ(log.Contains("is not in the level list"), useLevels) << log.Dump();
    }
}

TEST(LevelClownHealth, FactorsBelowOneCountAsOne) {
    LogCapture log;
    EXPECT_FLOAT_EQ(GamePlayController::LevelClownHealth(500, 1), 500);
    EXPECT_FLOAT_EQ(GamePlayController::LevelClownHealth(500, 10), 950);
    EXPECT_FLOAT_EQ(GamePlayController::LevelClownHealth(500, 0), 500);
    EXPECT_FLOAT_EQ(GamePlayController::LevelClownHealth(500, -5), 500);
    // Only 0 and -5 warn; a factor of exactly 1 is valid and stays silent.
    EXPECT_EQ(log.Count("is below 1"), 2);
}

}  // namespace
