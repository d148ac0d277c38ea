#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Prefs.h"
#include "engine/input/TouchLookPad.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "game/daycycle/GamePlayController.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {

struct PrefKeysFixture : ::testing::Test {
    void SetUp() override { Prefs::Reset(); }
    void TearDown() override { Prefs::Reset(); }
};

}  // namespace

// Every key of the table reads its default on a fresh install, and what was stored once present.
TEST_F(PrefKeysFixture, EveryKeyReadsItsDefaultWhileAbsent) {
    struct Expect {
        const char* key;
        PrefKeys::PrefType type;
        int32_t i;
        float f;
    };
    // The defaults that matter to a player, spelled out rather than read back from the table.
    const Expect pinned[] = {{"DifficultyLevel", PrefKeys::PrefType::Int, 2, 0},
                             {"QualityLevel", PrefKeys::PrefType::Int, 1, 0},
                             {"MouseSensitivity", PrefKeys::PrefType::Float, 0, 0.25f},
                             {"FarSettings", PrefKeys::PrefType::Int, 2, 0},
                             {"UnlockedLevelsCount", PrefKeys::PrefType::Int, 0, 0},
                             {"SelectedLevel", PrefKeys::PrefType::Int, 0, 0}};
    for (const Expect& e : pinned) {
        bool found = false;
        for (const PrefKeys::PrefRow& r : PrefKeys::Table())
            if (std::string(r.key) == e.key) {
                found = true;
                EXPECT_EQ(r.type, e.type) << e.key;
                EXPECT_EQ(r.intDefault, e.i) << e.key;
                EXPECT_EQ(r.floatDefault, e.f) << e.key;
            }
        EXPECT_TRUE(found) << e.key;
    }
    EXPECT_EQ(PrefKeys::DifficultyLevel.Get(), 2);
    EXPECT_EQ(PrefKeys::MouseSensitivity.Get(), 0.25f);
    EXPECT_EQ(PrefKeys::FarSettings.Get(), 2);
    EXPECT_EQ(PrefKeys::TOLVSceneToLoadName.Get(), "");
    EXPECT_EQ(PrefKeys::AdsServer.Get(), "") << "no server of the player's: the shipped one";
    EXPECT_FALSE(PrefKeys::DifficultyLevel.Present());
    EXPECT_TRUE(Prefs::All().empty()) << "reading writes nothing";

    // A stored 0 is a stored 0, not the default.
    PrefKeys::DifficultyLevel.Set(0);
    PrefKeys::MouseSensitivity.Set(0.0f);
    EXPECT_EQ(PrefKeys::DifficultyLevel.Get(), 0);
    EXPECT_EQ(PrefKeys::MouseSensitivity.Get(), 0.0f);
    // A key stored with another type reads as its default.
    Prefs::SetString("FarSettings", "far");
    EXPECT_EQ(PrefKeys::FarSettings.Get(), 2);

    // The table names each key once.
    std::set<std::string> seen;
    for (const PrefKeys::PrefRow& r : PrefKeys::Table()) EXPECT_TRUE(seen.insert(r.key).second) << r.key;
}

TEST_F(PrefKeysFixture, KeysMadeFromANameCountFromZero) {
    EXPECT_EQ(PrefKeys::SkipCountKey("GamePause"), "GamePauseSkipCount");
    EXPECT_EQ(PrefKeys::GetSkipCount("GamePause"), 0);
    PrefKeys::SetSkipCount("GamePause", 3);
    EXPECT_EQ(Prefs::GetInt("GamePauseSkipCount"), 3);
    EXPECT_EQ(PrefKeys::GetRatingEventCount("GameStart"), 0);
    PrefKeys::SetRatingEventCount("GameStart", 2);
    EXPECT_EQ(Prefs::GetInt("GameStart"), 2);
    EXPECT_FALSE(PrefKeys::InformationVersionPresent("1.2"));
    Prefs::SetInt("InformationVersion1.2", 1);
    EXPECT_TRUE(PrefKeys::InformationVersionPresent("1.2"));
}

// The input layer cannot see the game's table; it must behave on the same default.
TEST_F(PrefKeysFixture, TheTouchLookPadUsesTheTablesSensitivity) {
    EXPECT_EQ(TouchLookPad::StoredSensitivity(), PrefKeys::MouseSensitivity.Get());
    PrefKeys::MouseSensitivity.Set(0.7f);
    EXPECT_EQ(TouchLookPad::StoredSensitivity(), 0.7f);
}

// A fresh install where the settings screen was never opened meets the medium clown, not the
// ghost that never sees the player.
TEST_F(PrefKeysFixture, AFreshInstallPlaysTheMediumClown) {
    Engine engine;
    auto add = [](const std::string& name, const std::string& text) {
        std::string error;
        auto t = SceneBuilder::BuildTemplate(text, name, name + ".yaml", error);
        ASSERT_TRUE(t) << error;
        Assets::Add(Template::kAssetKind, name, t);
    };
    for (const char* level : {"Ghost", "Easy", "Medium", "Hard"})
        add(std::string("PkClown") + level, std::string("name: Clown\nchildren:\n  - name: ") + level + "\n");
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
objects:
  - name: Controller
    components:
      - GamePlayController:
          ClownObjectName: ClownEnemy
          Clown_Ghost: PkClownGhost
          Clown_Easy: PkClownEasy
          Clown_Medium: PkClownMedium
          Clown_Hard: PkClownHard
          GameStartSequenceDuration: 0.1
          ClownHealthGhost: 1
          ClownHealthMedium: 750
)", "Fresh"));
    auto* gc = engine.scene().FindObjectOfType<GamePlayController>();
    ASSERT_TRUE(gc);
    EXPECT_EQ(gc->LastClownHealth, 750);
    engine.RunFrames(20, 1 / 60.f);
    EXPECT_TRUE(Find("ClownEnemy/Medium"));
    EXPECT_FALSE(Find("ClownEnemy/Ghost"));
}
