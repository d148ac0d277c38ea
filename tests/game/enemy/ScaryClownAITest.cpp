// The clown's brain: start points and their choice, movement and flashing, noises, losing the
// player, hits and death, doors, and the health it carries from day to day.
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "game/daycycle/GamePlayController.h"
#include "game/enemy/DoorAI.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/NVX_InventoryItem.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "tests/game/enemy/EnemyWorld.h"

using namespace eng;
using enemytest::ClownSpec;
using enemytest::PlayerSpec;

namespace {

// The leading newline and the two-space indent make each result a complete list entry, so several
// can be joined with + after the rest of the scene.
std::string Point(const char* name, Vec3 p) {
    return fmt::format("\n  - name: {}\n    position: [{}, {}, {}]\n", name, p.x, p.y, p.z);
}

struct Brain : enemytest::World {
    Ref<ScaryClownAI> ai;
    Ref<NavAgent> agent;

    void Build(const ClownSpec& clown, const PlayerSpec& player, const std::string& extra = "", float floor = 40) {
        Load(enemytest::Floor(floor) + enemytest::Clown(clown) + enemytest::Player(player) + extra);
        ai = On<ScaryClownAI>("ClownEnemy");
        agent = On<NavAgent>("ClownEnemy");
    }
    // The result is null while the clown has no target.
    GameObject* Target() const { return ai->MoveToGO.get(); }
};

// ---- start points ------------------------------------------------------------------------------

TEST_F(Brain, WithTwoStartPointsItLeavesThePointItStandsAt) {
    struct Case {
        Vec3 player;
        bool alreadyThere;   // the farthest point is the one it stands at
    };
    // With the player at (2, 0, 6), A is about 6.3 away and B is 10, so B is chosen directly. At
    // (8, 0, 6) the distances swap and A wins, but the clown already stands there, so a second
    // search that skips A finds B.
    for (Case c : {Case{{2, 0, 6}, false}, Case{{8, 0, 6}, true}}) {
        Fresh();
        Build({.position = {0, 0, 0}, .ai = "IdleStartPositions: [A, B]", .withSight = false}, {c.player},
              Point("A", {0, 0, 0}) + Point("B", {10, 0, 0}));
        Frames(1);
        // The clown logs during its first frame too, so the log is emptied to leave only what the
        // call below writes.
        Log::Clear();
        ai->GetBackToFarthestStartPoint();
        SCOPED_TRACE(fmt::format("player at x = {}", c.player.x));
        EXPECT_TRUE(log.Contains("Go Away"));
        EXPECT_EQ(log.Contains("A Already There Find Another Point Nearest"), c.alreadyThere);
        EXPECT_EQ(log.Contains("Ignoring Self"), c.alreadyThere);
        EXPECT_TRUE(log.Contains("Going to B"));
        EXPECT_EQ(Target(), Find("B"));
        EXPECT_EQ(ai->MoveToDestination, Vec3(10, 0, 0));
        EXPECT_FLOAT_EQ(agent->stoppingDistance, 2);
    }
}

TEST_F(Brain, StartPointChoiceSkipsTheReferenceAndKeepsTheEarlierOfEqualPoints) {
    struct Case {
        const char* reference;   // an object of the scene
        const char* farthest;    // "" for none
        const char* nearest;
        bool ignoringSelf;
    };
    // Distances to A, B and C are 5, 5 and 10 from R0, and about 7.07, 7.07 and 5 from R5. From A,
    // B is 10 away and C about 11.18; from B, A is 10 away and C again about 11.18.
    const Case cases[] = {
        {"R0", "C", "A", false},   // A and B tie for nearest: A comes first
        {"R5", "A", "C", false},   // A and B tie for farthest: A comes first
        {"A", "C", "B", true},     // the reference is the first point: the nearest starts at B
        {"B", "C", "A", true},
        {"RA", "", "A", false},    // every point at distance 0: none is farther than 0
    };
    for (const Case& c : cases) {
        Fresh();
        // The clown's own place must not influence the choice. From z = -10 the farthest point
        // would be C at 20, yet the R5 case expects A.
        Build({.position = {0, 0, -10}, .ai = "IdleStartPositions: [A, B, C]", .withSight = false}, {},
              Point("A", {-5, 0, 0}) + Point("B", {5, 0, 0}) + Point("C", {0, 0, 10}) + Point("R0", {0, 0, 0}) +
                  Point("R5", {0, 0, 5}) + Point("RA", {-5, 0, 0}));
        // RA stands on A; A, B and C must not coincide with it for the last case.
        if (std::string(c.reference) == "RA") {
            // RA shares A's position but is another object, so A is not skipped as the reference.
            // The self check goes by object and not by place, and the nearest search still returns
            // A.
            Find("B")->transform().SetPosition({-5, 0, 0});
            Find("C")->transform().SetPosition({-5, 0, 0});
        }
        Frames(1);
        Log::Clear();
        const Transform* ref = &Find(c.reference)->transform();
        // The flag selects the search: false asks for the farthest point, true for the nearest.
        GameObject* far = ai->GetNearestFarthestFrom(ref, false);
        GameObject* near = ai->GetNearestFarthestFrom(ref, true);
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(far ? far->name() : "", c.farthest);
        EXPECT_EQ(near ? near->name() : "", c.nearest);
        // Each of the two searches meets the reference once when it is itself a start point, hence
        // two messages or none.
        EXPECT_EQ(log.Count("Ignoring Self"), c.ignoringSelf ? 2 : 0);
    }
}

TEST_F(Brain, WithOneStartPointItStaysAndTriesAgainAfterEveryWait) {
    // The only point lies 1 unit from the clown, which already counts as being there. The search
    // for another one skips it and returns null, so the clown keeps no target and waits again.
    Build({.position = {0, 0, 0}, .ai = "IdleStartPositions: [Only]\nidleStaytime: 2", .withSight = false}, {{0, 0, 20}},
          Point("Only", {1, 0, 0}));
    Frames(1);
    EXPECT_TRUE(log.Contains("null")) << "a fresh clown stands at its destination and waits";
    // Slightly longer than idleStaytime, so one wait has ended and the second has not.
    Run(2.1f);
    EXPECT_EQ(log.Count("Go Away"), 1);
    EXPECT_TRUE(log.Contains("Only Already There Find Another Point Nearest"));
    EXPECT_TRUE(log.Contains("Returning Null"));
    EXPECT_TRUE(log.Contains("Null and Have only 1 point to go"));
    EXPECT_FALSE(Target());
    Run(2.1f);
    // The log was not cleared, so 2 is the total: one attempt for each wait.
    EXPECT_EQ(log.Count("Go Away"), 2);
}

TEST_F(Brain, DetachedStartPointsStayPutAndLeaveWithTheClown) {
    // Both markers start as children of the clown. Spawn moves and turns the clown in the first
    // frame, so P1 would be carried along if it were still attached; its unchanged (5, 0, 5) shows
    // otherwise.
    Build({.position = {0, 0, 0},
           .ai = "IdleStartPositions: [ClownEnemy/P1]\nInitialPosition: ClownEnemy/Spawn",
           .withSight = false,
           .children = "- name: P1\n  position: [5, 0, 5]\n- name: Spawn\n  position: [-3, 0, 2]\n  rotation: [0, 90, 0]\n"},
          {});
    Frames(1);
    GameObject* p1 = Find("P1");
    GameObject* clown = Find("ClownEnemy");
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->transform().parent(), nullptr);
    EXPECT_EQ(p1->transform().position(), Vec3(5, 0, 5));
    EXPECT_NEAR(math::Distance(clown->transform().position(), {-3, 0, 2}), 0, 1e-4f) << "the clown moves to its initial position";
    EXPECT_NEAR(clown->transform().eulerAngles().y, 90, 1e-3f);
    // Being detached, the markers no longer go with the clown's hierarchy, so they have to be
    // removed separately when it is destroyed.
    Destroy(clown);
    Frames(1);
    EXPECT_FALSE(Find("P1"));
    EXPECT_FALSE(Find("Spawn"));
}

// ---- movement --------------------------------------------------------------------------------

TEST_F(Brain, OnlyAPursuitOfThePlayerFlashes) {
    struct Case {
        bool player;       // the target is the player, else a start point as far away
        float distance;
        bool run;          // alerted
        float speed, turning;
        bool flashing;
    };
    // Distance alone does not cause flashing: at 30 units only the player does, and at 15 not even
    // he does. Otherwise the run flag picks between 1.75 with 120 and 2 with 140.
    const Case cases[] = {
        {true, 30, false, 10, 600, true},
        {false, 30, false, 1.75f, 120, false},
        {false, 30, true, 2, 140, false},
        {true, 15, false, 1.75f, 120, false},
        {true, 15, true, 2, 140, false},
    };
    for (const Case& c : cases) {
        Fresh();
        // A start point target is measured from the player, so he stands well behind the clown.
        const Vec3 target(0, 0, -15 + c.distance);
        // For a distance of 30 the target lies at z = 15. In the start point cases the player is
        // at z = -35, 20 behind the clown and 50 from the target, so Far is what gets chosen.
        Build({.position = {0, 0, -15}, .ai = "IdleStartPositions: [Far]", .withSight = false},
              {c.player ? target : Vec3(0, 0, -35)}, Point("Far", target), 80);
        Frames(1);
        if (c.player) ai->Alert();
        else ai->GetBackToFarthestStartPoint();
        // This is written after the command, so the case's value holds for the measured frames
        // whatever the command itself did to it.
        ai->ShouldRunWhenFollowing = c.run;
        Frames(2);   // the first command sends the agent off; the second compares with it
        SCOPED_TRACE(fmt::format("{} at {}, run {}", c.player ? "player" : "start point", c.distance, c.run));
        EXPECT_FLOAT_EQ(agent->speed, c.speed);
        EXPECT_FLOAT_EQ(agent->angularSpeed, c.turning);
        // Exactly one of the three movement flags is expected in every case, with flashing taking
        // precedence over running.
        EXPECT_EQ(ai->isFlashingTowardsDestination, c.flashing);
        EXPECT_EQ(ai->isRunningTowardsDestination, !c.flashing && c.run);
        EXPECT_EQ(ai->isWalkingTowardsDestination, !c.flashing && !c.run);
    }
}

TEST_F(Brain, AGhostFollowsANoiseAndGivesUpAtTheLastKnownPosition) {
    Build({.position = {0, 0, 0}, .ai = "isInGhostMode: true"}, {{0, 0, 8}});
    Run(0.5f);
    EXPECT_FALSE(Target()) << "a ghost does not see the player in front of it";
    // The noise arrives as a message by name, and it fixes the destination at the place where the
    // player is at that moment.
    Find("ClownEnemy")->SendMessage("Alert");
    EXPECT_EQ(Target(), Find("Player"));
    EXPECT_EQ(ai->MoveToDestination, Vec3(0, 0, 8));
    // The player leaves after the noise. A ghost cannot see him go, so it still walks to (0, 0,
    // 8).
    Find("Player")->transform().SetPosition({15, 0, -15});
    // Eight units at the walking speed of 1.75 take about 4.6 seconds, so the clown has arrived
    // but its five seconds of looking around are not over.
    Run(6);
    EXPECT_TRUE(log.Contains("Stop Following Player"));
    EXPECT_FALSE(Target());
    // Multiplying by (1, 0, 1) removes the height, leaving the distance on the floor.
    EXPECT_LT(math::Distance(Find("ClownEnemy")->transform().position() * Vec3(1, 0, 1), {0, 0, 8}), 0.6f);
    EXPECT_TRUE(On<Animator>("ClownEnemy")->GetBool("LookArround"));
    EXPECT_TRUE(ai->IsInvoking("ChangeLookAt"));
    GameObject* head = ai->Neck->target.get();
    // The head switches sides while the clown waits, so either marker is accepted.
    EXPECT_TRUE(head == Find("ClownEnemy/Left") || head == Find("ClownEnemy/Right")) << "it looks around";
    EXPECT_FALSE(log.Contains("Loop Music Play"));
    Run(5);
    EXPECT_TRUE(log.Contains("Go Away")) << "five seconds later it heads for a start point";
    EXPECT_FALSE(On<Animator>("ClownEnemy")->GetBool("LookArround"));
    EXPECT_FALSE(ai->IsInvoking("ChangeLookAt"));
}

TEST_F(Brain, NoisesAreIgnoredDuringAnErrand) {
    for (bool allowed : {true, false}) {
        Fresh();
        // Without the sight component only the message can make the player a target, so the result
        // depends on the errand flag alone.
        Build({.position = {0, 0, 0}, .withSight = false}, {{0, 0, -12}});
        Frames(1);
        ai->isAllowedPlayerFollowAttack = allowed;
        Find("ClownEnemy")->SendMessage("Alert");
        EXPECT_EQ(Target() == Find("Player"), allowed) << (allowed ? "hunting" : "on an errand");
    }
}

// ---- hits and death --------------------------------------------------------------------------------

TEST_F(Brain, EachHitSchedulesItsOwnRecovery) {
    Build({.ai = "Health: 100", .withSight = false}, {{0, 0, -12}});
    Frames(1);
    GameObject* clown = Find("ClownEnemy");
    Animator* anim = On<Animator>("ClownEnemy");
    // An integer is sent here and a float below; both must be taken off the health, 100 - 10 - 10
    // = 80.
    clown->SendMessage("applyDamage", Value(10));
    Run(0.5f);
    clown->SendMessage("applyDamage", Value(10.0f));   // weapons may send a float
    EXPECT_FLOAT_EQ(ai->Health, 80);
    const float r = anim->GetFloat("RandHit");
    EXPECT_TRUE(r == 0 || r == 1 || r == 2) << r;
    struct Check {
        float at;   // seconds after the first hit
        bool hit, randomMovement, damage;
    };
    // The times lie just before and after each expected change: about 1 s and 1.4 s after a hit.
    // For the second hit, made at 0.5 s, that means about 1.5 s and 1.9 s. It does not put off the
    // first hit's calls, so the pause ends at 1 s.
    const Check checks[] = {
        {0.96f, true, false, true},
        {1.04f, false, false, true},    // the first hit's ResumeMovements ends the pause
        {1.36f, false, false, true},
        {1.44f, false, true, false},    // the first hit's NormalFromHit
        {1.84f, false, true, false},
        {1.96f, false, true, false},    // the second hit's calls change nothing more
    };
    // Half a second has already run since the first hit. Each step runs only the difference, for
    // example 0.96 - 0.5 = 0.46 s for the first check.
    float now = 0.5f;
    for (const Check& c : checks) {
        Run(c.at - now);
        now = c.at;
        SCOPED_TRACE(fmt::format("{} s after the first hit", c.at));
        EXPECT_EQ(ai->isHit, c.hit);
        EXPECT_EQ(agent->isStopped, c.hit) << "a hit stops the agent";
        EXPECT_EQ(ai->AllRandomMovementsAllowed, c.randomMovement);
        EXPECT_EQ(anim->GetBool("Damage"), c.damage);
    }
}

TEST_F(Brain, AHitThatEmptiesTheHealthDropsTheKeyAndLeavesTheCorpse) {
    const std::string key = R"(- name: Hand
  position: [0.3, 1, 0.2]
  children:
    - name: FinalKey
      active: false
      components:
        - NVX_InventoryItem: {itemName: FrontDoorKey, itemType: Key}
    - name: DummyKey
)";
    Build({.position = {2, 0, 3},
           .yaw = 90,
           .ai = "FinalKey: ClownEnemy/Hand/FinalKey\nDumeyKey: ClownEnemy/Hand/DummyKey\nDeadBody: EnClownCorpse",
           .withSight = false,
           .children = key},
          {{0, 0, -12}},
          R"(
  - name: Controller
    components:
      - GamePlayController: {MainDoor: MainDoor}
  - name: MainDoor
)");
    auto* gc = FindObjectOfType<GamePlayController>();
    // This has to be set before the first frame, in which the clown takes over the carried health.
    // With 10 left, a hit of 10 brings it to exactly zero.
    gc->LastClownHealth = 10;   // what the clown starts with
    Frames(1);
    ASSERT_FLOAT_EQ(ai->Health, 10);
    // The key is fetched before the death, through the clown's transform, because that path is
    // gone once the clown is.
    Ref<GameObject> keyRef = Find("ClownEnemy")->transform().Find("Hand/FinalKey")->gameObject();   // inactive
    const Vec3 keyAt = keyRef->transform().position();

    // The checks that follow run without a frame in between, so the key, the corpse and the
    // clown's disappearance must all be settled inside this call.
    ai->applyDamage(10);
    EXPECT_FALSE(Find("ClownEnemy")) << "gone for every lookup at once";
    ASSERT_TRUE(keyRef);
    EXPECT_TRUE(keyRef->activeSelf());
    EXPECT_EQ(keyRef->transform().parent(), nullptr) << "the key stays in the world";
    // The clown is moved and turned by 90 degrees, so the key's local and world positions differ.
    // Detaching must keep the world position.
    EXPECT_EQ(keyRef->transform().position(), keyAt);
    GameObject* corpse = Find("ClownCorpse");
    ASSERT_TRUE(corpse);
    EXPECT_EQ(corpse->transform().position(), Vec3(2, 0, 3));
    EXPECT_NEAR(corpse->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(keyRef->GetComponent<NVX_InventoryItem>()->TargetObject.get(), Find("MainDoor")) << "the key opens the main door";
    // The frame completes the destruction, after which the brain's handle is empty and the
    // remaining health has reached the controller.
    Frames(1);
    EXPECT_TRUE(keyRef);
    EXPECT_FALSE(ai);
    EXPECT_FLOAT_EQ(gc->LastClownHealth, 0) << "the controller keeps what was left";
}

TEST_F(Brain, ADeadClownTakesNoMoreDamage) {
    Build({.ai = "Health: 0", .withSight = false}, {{0, 0, -12}});
    Frames(1);
    // Without a check for a dead clown this would take the health to -5 and schedule a recovery.
    ai->applyDamage(5);
    EXPECT_FALSE(ai->isHit);
    EXPECT_FLOAT_EQ(ai->Health, 0);
    EXPECT_FALSE(ai->IsInvoking("ResumeMovements"));
}

// ---- doors ------------------------------------------------------------------------------------

TEST_F(Brain, OnlyAClosedOpenDoorIsOpenedForTheClown) {
    struct Case {
        SafeMode lock;
        bool open;
        bool opens;
    };
    // Opening needs both an Open lock and a closed door. The second case fails because the door is
    // open already, the last two because of the lock.
    for (Case c : {Case{SafeMode::Open, false, true}, Case{SafeMode::Open, true, false}, Case{SafeMode::Locked, false, false},
                   Case{SafeMode::Jammed, false, false}}) {
        Fresh();
        Load(fmt::format(R"(
  - name: Door
    components:
      - NVX_NormalDoor: {{isOpen: {}}}
  - name: DoorAI
    components:
      - DoorAI: {{Door: Door}}
)",
                         c.open));
        Frames(1);
        auto* door = On<NVX_NormalDoor>("Door");
        door->TypeOfSafe = c.lock;   // set now: a jammed door without barricades opens itself in the next frame
        SCOPED_TRACE(fmt::format("lock mode {}, open {}", int(c.lock), c.open));
        EXPECT_EQ(On<DoorAI>("DoorAI")->OpenDoor(), c.opens);
        // The inequality acts as an exclusive or. A closed door that gets opened gives false !=
        // true, so open; one already open gives true != false, still open; a locked one gives
        // false != false, closed.
        EXPECT_EQ(door->isOpen, c.open != c.opens) << "only an opened door changes";
    }
}

TEST_F(Brain, TheClownWaitsWhileADoorInItsWayOpens) {
    struct Case {
        const char* name;   // of the trigger object
        bool waits;
    };
    // Both cases carry the same trigger and the same DoorAI component. Only the object's name
    // differs, and the clown reacts to that name, so renaming such an object stops it from opening
    // doors.
    for (Case c : {Case{"DoorAI", true}, Case{"SomethingElse", false}}) {
        Fresh();
        Build({.position = {0, 0, 0}, .ai = "DoorOpenDuration: 1", .withSight = false}, {{0, 0, -12}},
              fmt::format(R"(
  - name: Door
    position: [0, 0, 5]
    components:
      - NVX_NormalDoor: {{}}
  - name: {}
    position: [0, 1, 0.5]
    components:
      - BoxCollider: {{isTrigger: true, size: [2, 2, 1]}}
      - DoorAI: {{Door: Door}}
)",
                          c.name));
        // The trigger reaches from z = 0 to 1, so the clown meets it at once. A tenth of a second
        // is enough for the contact and well short of the one-second wait, which the next Run
        // completes.
        Run(0.1f);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ai->DoorInWay, c.waits);
        EXPECT_EQ(agent->isStopped, c.waits);
        EXPECT_EQ(On<NVX_NormalDoor>("Door")->isOpen, c.waits);
        Run(1);
        EXPECT_FALSE(ai->DoorInWay) << "after DoorOpenDuration it walks on";
        EXPECT_FALSE(agent->isStopped);
    }
}

// ---- the health from day to day ----------------------------------------------------------------

TEST_F(Brain, TheHealthLeftAtTheAttackIsTheNextDaysHealth) {
    // The controller builds player and clown from these templates. All four clown slots name the
    // same one, so the health does not depend on which slot is used.
    AddTemplate("EnPlayer", R"(
name: Player
tag: Player
components:
  - NVX_PlayerHealth: {deadReplacement: EnCorpse}
)");
    AddTemplate("EnClown", R"(
name: Clown
components:
  - FinalAttack: {}
  - ScaryClownAI: {}
)");
    // The preference is stored before the scene loads, so it is in place when the controller
    // starts.
    Prefs::SetInt("DifficultyLevel", 2);
    Load(R"(
  - name: Controller
    components:
      - GamePlayController:
          ClownObjectName: ClownEnemy
          Player: EnPlayer
          Clown_Ghost: EnClown
          Clown_Easy: EnClown
          Clown_Medium: EnClown
          Clown_Hard: EnClown
          GameStartSequenceDuration: 0.1
)");
    auto* gc = FindObjectOfType<GamePlayController>();
    // The brain is looked up on every call because each attack removes it and the next day brings
    // a new one. A pointer kept across days would dangle.
    auto clownBrain = [] { return Find("ClownEnemy")->GetComponent<ScaryClownAI>(); };
    Run(0.2f);
    ASSERT_EQ(gc->CurrentDayCount, 1);
    EXPECT_FLOAT_EQ(clownBrain()->Health, 750);
    clownBrain()->SetFinalAttack();
    Run(3.1f);
    ASSERT_EQ(gc->CurrentDayCount, 2);
    EXPECT_FLOAT_EQ(clownBrain()->Health, 750) << "an unhurt clown keeps its full health";
    // 750 - 450 leaves 300, a value that neither a full nor a dead clown would carry over.
    clownBrain()->applyDamage(450);
    // This lets the hit's recovery, over after about 1.4 s, finish before the attack begins.
    Run(1.5f);
    clownBrain()->SetFinalAttack();
    // A single frame is enough: the health is written when the brain is destroyed, not when the
    // next day starts.
    Frames(1);
    EXPECT_FLOAT_EQ(gc->LastClownHealth, 300) << "written back when the brain goes at the attack";
    Run(3.1f);
    ASSERT_EQ(gc->CurrentDayCount, 3);
    EXPECT_FLOAT_EQ(clownBrain()->Health, 300);
}

}  // namespace

namespace {

TEST_F(Brain, AClownGoneBeforeItsFirstFrameLeavesTheCarriedHealthAlone) {
    // The clown's own health of 1 differs from the carried 300, so a wrong write-back would be
    // noticed.
    Build({.ai = "Health: 1", .withSight = false}, {{0, 0, -12}}, R"(
  - name: Controller
    components:
      - GamePlayController: {}
)");
    auto* gc = FindObjectOfType<GamePlayController>();
    gc->LastClownHealth = 300;
    // The clown goes before any frame has run, so it has not yet taken over the carried health.
    // Writing its own value back would cost the next clown 299 points.
    Destroy(Find("ClownEnemy"));
    Frames(1);
    EXPECT_FALSE(ai);
    EXPECT_FLOAT_EQ(gc->LastClownHealth, 300);
}

}  // namespace
