// The clown test scene and the clown templates of every difficulty, as the day cycle creates
// them: the controller's hand-over finds its fields, the brain binds what it needs, and the
// start points stand where the house expects them.
#include "engine/core/Prefs.h"
#include "game/daycycle/GamePlayController.h"
#include "game/enemy/DeathLook.h"
#include "game/enemy/RayFindObjects.h"
#include "game/enemy/RayofSight.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/NVX_InventoryItem.h"
#include "tests/game/enemy/EnemyWorld.h"

using namespace eng;

namespace {

struct ClownContent : enemytest::World {};

TEST_F(ClownContent, EveryDifficultysClownComesUpWired) {
    struct Case {
        int difficulty;
        float health;
        bool ghost;
    };
    // Difficulties 0 and 1 share a health of 500 and differ only in ghost mode, so both values are
    // needed to tell the four templates apart.
    for (Case c : {Case{0, 500, true}, Case{1, 500, false}, Case{2, 750, false}, Case{3, 1000, false}}) {
        Fresh();
        // Set before the scene loads, because the clown's template is chosen from it as the scene
        // comes up.
        Prefs::SetInt("DifficultyLevel", c.difficulty);
        ASSERT_TRUE(engine->LoadSceneNow("ClownTest")) << log.Dump();
        // The clown is not there right after the load; the day cycle needs this time to create it.
        Run(1.2f);
        SCOPED_TRACE(fmt::format("difficulty {}", c.difficulty));
        GameObject* clown = Find("ClownEnemy");
        ASSERT_TRUE(clown);
        auto* ai = clown->GetComponent<ScaryClownAI>();
        ASSERT_TRUE(ai);
        EXPECT_FLOAT_EQ(ai->Health, c.health);
        EXPECT_EQ(ai->isInGhostMode, c.ghost);
        EXPECT_TRUE(ai->Agent && ai->ClownAnimator && ai->Attack && ai->Sight && ai->Neck);
        EXPECT_EQ(ai->Player.get(), Find("Player"));
        EXPECT_EQ(ai->Neck->target, ai->NeckDefaultLook);
        // Asserted, not just expected, so that a short list stops the test before its entries are
        // checked.
        ASSERT_EQ(ai->IdleStartPositions.size(), 3u);
        for (auto& p : ai->IdleStartPositions) {
            ASSERT_TRUE(p);
            // Start points still parented to the clown would move along with it and no longer mark
            // fixed places in the house.
            EXPECT_EQ(p->transform().parent(), nullptr) << p->name() << " is detached";
        }
        EXPECT_EQ(clown->transform().position().z, 14) << "at its initial position";
        EXPECT_EQ(clown->layer(), RayofSight::kIgnoredLayer);
        auto* attack = clown->GetComponent<FinalAttack>();
        ASSERT_EQ(attack->ToDisableOnDeath.size(), 1u);
        // Clown parts are compared with objects found in the scene itself, which shows that the
        // links lead to the live HUD and, further down, the live door, not to copies.
        EXPECT_EQ(attack->ToDisableOnDeath[0].get(), Find("Canvas/Hud"));
        EXPECT_TRUE(attack->Saw && attack->DeathLook);
        EXPECT_FALSE(ai->FinalKey->activeSelf());
        auto* key = ai->FinalKey->GetComponent<NVX_InventoryItem>();
        ASSERT_TRUE(key);
        EXPECT_EQ(key->TargetObject.get(), Find("MainDoor")) << "the final key opens the main door";
        // At the start the final key is hidden while this one is visible; swapped flags would show
        // the final key from the beginning.
        EXPECT_TRUE(ai->DumeyKey->activeSelf());
        EXPECT_TRUE(ai->DeadBody);

        GameObject* player = Find("Player");
        auto* look = player->GetComponent<DeathLook>();
        ASSERT_TRUE(look);
        EXPECT_EQ(look->Mouse.size(), 2u);
        EXPECT_EQ(look->DeathLookTargets.size(), 1u);
        EXPECT_EQ(player->GetComponent<RayFindObjects>()->Objects.size(), 3u);
        EXPECT_FALSE(clown->GetComponent<RayofSight>()->isInSight) << "the porch is out of its sight";
        // Checked last in each pass, so an error logged during loading or wiring fails the test
        // even if the fields above look right.
        EXPECT_EQ(log.Errors(), 0) << log.Dump();
    }
}

}  // namespace
