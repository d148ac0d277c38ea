// The kill sequence as a whole day cycle sees it: the view taken away and turned to the clown,
// the hit at 1 s, the hand-over at 3 s, and the chainsaw switched off at 5 s on the last day.
#include "engine/anim/Animator.h"
#include "game/daycycle/GamePlayController.h"
#include "game/enemy/DeathLook.h"
#include "game/enemy/FinalAttack.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/kit/NVX_MouseLook.h"
#include "tests/game/enemy/EnemyWorld.h"

using namespace eng;

namespace {

// Lets the real GamePlayController create player and clown from templates, so the kill is tested
// together with the change of day that follows it.
struct Kill : enemytest::World {
    GamePlayController* gc = nullptr;

    // maxDays decides what follows the kill: with 5 there is a next day, with 1 the first day is
    // also the last.
    void Build(int maxDays) {
        AddTemplate("EnPlayer", R"(
name: Player
tag: Player
components:
  - NVX_PlayerHealth: {deadReplacement: EnCorpse}
  - NVX_MouseLook: {axes: MouseX}
  - DeathLook: {Mouse: [., View], DeathLookTargets: [View]}
children:
  - name: View
    position: [0, 0.7, 0]
    components:
      - NVX_MouseLook: {axes: MouseY}
      - SmoothLookAt: {}
)");
        // One template serves the ghost and all three difficulties, so the clown is the same
        // whichever the controller picks. It is called Clown here and found as ClownEnemy, the
        // controller's ClownObjectName.
        AddTemplate("EnClown", R"(
name: Clown
position: [0, 0, 6]
components:
  - Animator: {controller: clown}
  - FinalAttack: {Saw: Saw, DeathLook: Head}
  - ScaryClownAI: {}
children:
  - name: Head
    position: [0, 1.6, 0]
  - name: Saw
    components:
      - ChainSaw: {}
)");
        Load(fmt::format(R"(
  - name: Controller
    components:
      - GamePlayController:
          MaxDays: {}
          ClownObjectName: ClownEnemy
          Player: EnPlayer
          Clown_Ghost: EnClown
          Clown_Easy: EnClown
          Clown_Medium: EnClown
          Clown_Hard: EnClown
          ToDisableOnPlayerDeath: [Hud]
          GameStartSequenceDuration: 0.1
  - name: Hud
)",
                         maxDays),
             "{}");
        gc = FindObjectOfType<GamePlayController>();
        // Passes the start sequence of 0.1 s, after which the first day's player and clown can be
        // looked up.
        Run(0.2f);
        ASSERT_EQ(gc->CurrentDayCount, 1);
    }
};

TEST_F(Kill, TheHitComesAtOneSecondAndTheNextDayAtThree) {
    Build(5);
    GameObject* clown = Find("ClownEnemy");
    // Player and saw are held as Refs because the test asks about them after they are destroyed.
    // The plain clown pointer must not be used past the hand-over at 3 s.
    Ref<GameObject> player = Find("Player");
    Ref<ChainSaw> saw = clown->transform().Find("Saw")->gameObject()->GetComponent<ChainSaw>();
    // The clown's template leaves this list empty; the one entry is the controller's Hud.
    EXPECT_EQ(clown->GetComponent<FinalAttack>()->ToDisableOnDeath.size(), 1u) << "handed over by the day start";

    clown->GetComponent<ScaryClownAI>()->SetFinalAttack();
    // Checked before any frame runs, so these effects must come from SetFinalAttack itself.
    EXPECT_FALSE(Find("Hud"));
    EXPECT_TRUE(clown->GetComponent<Animator>()->GetBool("Attack"));
    EXPECT_TRUE(saw->isOn);
    EXPECT_EQ(player->transform().Find("View")->gameObject()->GetComponent<SmoothLookAt>()->target.get(),
              clown->transform().Find("Head")->gameObject())
        << "the view turns to the clown's death-look point";
    // The removed components are gone only after a frame. It counts in the timing: 0.02 + 0.94 =
    // 0.96 s, then 1.04, 2.96 and 3.04 s.
    Frames(1);
    EXPECT_FALSE(player->GetComponent<NVX_MouseLook>()) << "the view controls are gone";
    EXPECT_FALSE(player->transform().Find("View")->gameObject()->GetComponent<NVX_MouseLook>());
    EXPECT_FALSE(clown->GetComponent<ScaryClownAI>()) << "no brain after the attack start";

    Run(0.94f);   // 0.96 s after the start
    EXPECT_TRUE(player);
    Run(0.08f);
    EXPECT_FALSE(player) << "the fatal hit";
    EXPECT_TRUE(FindWithTag("DeadPlayer"));
    Run(1.92f);   // 2.96 s
    EXPECT_FALSE(log.Contains("Game Failed"));
    EXPECT_EQ(gc->CurrentDayCount, 1);
    Run(0.08f);
    EXPECT_TRUE(log.Contains("Game Failed"));
    EXPECT_EQ(gc->CurrentDayCount, 2);
    EXPECT_TRUE(Find("Hud")) << "the new day switches the objects back on";
    EXPECT_NE(Find("ClownEnemy"), nullptr);
    EXPECT_FALSE(saw) << "the old clown went with its saw and its pending calls";
}

TEST_F(Kill, OnTheLastDayTheClownStaysAndTurnsItsSawOffAtFive) {
    // A single day, so the hand-over at 3 s brings no new clown and the old one lives to reach its
    // call at 5 s.
    Build(1);
    GameObject* clown = Find("ClownEnemy");
    Ref<ChainSaw> saw = clown->transform().Find("Saw")->gameObject()->GetComponent<ChainSaw>();
    clown->GetComponent<ScaryClownAI>()->SetFinalAttack();
    Run(3.1f);
    EXPECT_TRUE(log.Contains("Game Failed"));
    EXPECT_EQ(Find("ClownEnemy"), clown);
    EXPECT_TRUE(saw->isOn);
    // 3.1 + 1.86 = 4.96 s, just before the switch-off; the next run ends at 5.04 s.
    Run(1.86f);   // 4.96 s
    EXPECT_TRUE(saw->isOn);
    Run(0.08f);
    EXPECT_FALSE(saw->isOn);
    EXPECT_TRUE(log.Contains("Turning Off 3"));
}

}  // namespace
