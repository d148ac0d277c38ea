/*
 * Plays small scenes written as text through the day cycle and checks how a level can end: by the
 * last day's death, by the completion trigger, or by an escape that takes the clown and the player
 * away. A test loads a scene through the fixture, which adds the test's own objects to a shared
 * controller and day banner, then advances it in steps of 1/60 s, because delays and fades move on
 * only while frames run. Results are read from the scene's objects, from the captured log and from
 * LevelOutcome, where the first result stands until another scene is loaded. Later tests cover the
 * steps around the escape: rotor, doors, closing sequence, flight and captive.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/daycycle/GameCompleteTrigger.h"
#include "game/daycycle/GamePlayController.h"
#include "game/daycycle/HelicopterControl.h"
#include "game/daycycle/LevelOutcome.h"
#include "engine/services/Flythrough.h"
#include "engine/services/Localization.h"
#include "game/enemy/FinalAttack.h"
#include "game/puzzles/JinAI.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "game/inventory/NVX_UIFade.h"

using namespace eng;

namespace {

struct Endings : ::testing::Test {
    // Lives as long as the fixture, so its counts add up over a whole test, including over several
    // scene loads.
    LogCapture log;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        Prefs::Reset();
        engine = std::make_unique<Engine>();
        // The corpse has to be known before the player, whose deadReplacement names it.
        AddTemplate("EnCorpse", "name: Corpse\ntag: DeadPlayer\n");
        AddTemplate("EnPlayer", "name: Hero\ntag: Player\ncomponents:\n  - NVX_PlayerHealth: {deadReplacement: EnCorpse}\n");
        // One template serves the four difficulties, so these tests do not depend on which one is
        // chosen. It carries FinalAttack so that a test can start the kill sequence itself.
        AddTemplate("EnClown", "name: Clown\ncomponents:\n  - ScaryClownAI: {}\n  - FinalAttack: {}\n");
        AddTemplate("EnFinale", "name: Finale\n");
    }
    void TearDown() override {
        // The engine goes first, so that anything its scene might still store on the way out is
        // wiped by the reset after it.
        engine.reset();
        Prefs::Reset();
    }
    static void AddTemplate(const std::string& name, const std::string& text) {
        std::string error;
        auto t = SceneBuilder::BuildTemplate(text, name, name + ".yaml", error);
        // A fatal assertion returns from the function it stands in, which must be void for that.
        // Here it keeps a null template from being registered.
        ASSERT_TRUE(t) << error;
        Assets::Add(Template::kAssetKind, name, t);
    }
    // The day cycle with the day banner; `extra` adds objects.
    GamePlayController* Load(const std::string& extra = "", const std::string& controller = "") {
        // Both arguments are pasted into the YAML as they are, so their indentation counts.
        // `controller` continues the fields of GamePlayController and needs ten spaces before its
        // keys; `extra` continues the list of objects and needs two before its dash.
        std::string scene = R"(
objects:
  - name: Controller
    components:
      - GamePlayController:
          ClownObjectName: ClownEnemy
          Player: EnPlayer
          Clown_Ghost: EnClown
          Clown_Easy: EnClown
          Clown_Medium: EnClown
          Clown_Hard: EnClown
          MisionStart: Banner
          GameStartSequenceDuration: 0.5
)" + controller + R"(
  - name: Banner
    active: false
    components:
      - CanvasGroup: {alpha: 0}
      - NVX_UIFade: {}
      - MissionStart: {Text: Banner/Label}
    children:
      - name: Label
        components:
          - Text: {}
)" + extra;
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. After a
        // failed load the test therefore goes on with whatever controller is found.
        EXPECT_TRUE(engine->LoadSceneFromText(scene, "Endings")) << log.Dump();
        return engine->scene().FindObjectOfType<GamePlayController>();
    }
    // Adding a half rounds to the nearest whole frame, so that a product falling just under a
    // whole number does not lose one. Run(0.55f) gives 33 frames, three more than the 0.5 s
    // opening takes, which puts the test just inside day 1.
    void Run(float seconds) { engine->RunFrames(int(seconds * 60 + 0.5f), 1 / 60.f); }
    // The clown's kill: the hit, then the report of the death.
    void Kill(GamePlayController* gc) {
        // The template calls him Hero; the controller's new player answers to "Player". Find sees
        // active objects only, so a test that kills twice needs the next day's player to be there.
        GameObject* player = Find("Player");
        ASSERT_TRUE(player);
        // 200 is more than a full health of 100, so the hit kills on whichever day it comes.
        player->GetComponent<NVX_PlayerHealth>()->TakeDamage(200);
        gc->GameDidFailed();
        engine->Frame(1 / 60.f);
    }
    // Any object by name, active or not (Find sees active ones only).
    GameObject* Obj(const std::string& name) {
        // The list may still hold destroyed objects, and these are passed over. The first live
        // match is returned, or null when there is none.
        for (GameObject* g : engine->scene().objects())
            if (!g->IsDestroyed() && g->name() == name) return g;
        return nullptr;
    }
    std::string Label() {
        GameObject* l = Find("Banner/Label");
        // The marker text makes a comparison fail readably when the banner is off, where following
        // a null label would crash the test.
        return l ? l->GetComponent<Text>()->text : "<banner off>";
    }
};

TEST_F(Endings, TheBannerShowsEachDayAndLivesFourSeconds) {
    GamePlayController* gc = Load();
    Run(0.55f);
    ASSERT_EQ(gc->CurrentDayCount, 1);
    EXPECT_EQ(Label(), "Day 1");
    EXPECT_EQ(Find("Banner")->GetComponent<CanvasGroup>()->alpha, 1) << "visible at once";
    // The banner is already about 0.05 s old, so this reaches 2.95 s and the next step 3.15 s: the
    // fade has to begin between the two. One second more gives 4.15 s, past the end of the
    // banner's life.
    Run(2.9f);
    EXPECT_FALSE(log.Contains("Fading Out"));
    Run(0.2f);
    EXPECT_TRUE(log.Contains("Fading Out"));
    EXPECT_TRUE(Find("Banner"));
    Run(1);
    EXPECT_TRUE(log.Contains("Turning off"));
    EXPECT_FALSE(Find("Banner"));
    // The banner is off by now, so day 2 can switch it on again, and it takes its text when it is
    // switched on.
    Kill(gc);
    EXPECT_EQ(gc->CurrentDayCount, 2);
    EXPECT_EQ(Label(), "Day 2");
}

TEST_F(Endings, TheBannerSpeaksThePlayersLanguage) {
    for (auto [language, day2] : {std::pair{"English", "Day 2"}, std::pair{"Deutsch", "Tag 2"}, std::pair{"Русский", "День 2"}}) {
        // Set before the load, so that the scene runs in this language from its first frame.
        ASSERT_TRUE(Localization::SetCurrentLanguage(language)) << language << log.Dump();
        GamePlayController* gc = Load();
        Run(0.55f);
        // The banner has to be off before the kill. Were it still up, it would keep the text of
        // day 1 and the comparison below would fail.
        Run(4.1f);   // the first day's banner is over
        Kill(gc);
        EXPECT_EQ(Label(), day2) << language;
    }
    // The language is static and outlives a scene load, and SetUp does not set it. Other tests
    // compare with "Day 1", so English is put back.
    Localization::SetCurrentLanguage("English");
}

TEST_F(Endings, ADayStartingWhileTheBannerIsUpKeepsTheOldBanner) {
    GamePlayController* gc = Load();
    Run(0.55f);
    Run(2);   // banner of day 1, 2 s old
    Kill(gc);
    EXPECT_EQ(gc->CurrentDayCount, 2);
    EXPECT_EQ(Label(), "Day 1") << "already on: not enabled again";
    // Counted from day 1 the banner is now about 4.15 s old and gone. Had day 2 restarted its
    // time, it would be 2.1 s old and still up.
    Run(2.1f);   // the first banner's own 4 s end it
    EXPECT_FALSE(Find("Banner"));
    Kill(gc);   // day 3 comes with a fresh banner
    EXPECT_EQ(Label(), "Day 3");
}

TEST_F(Endings, EveryDeathRequestsTheFailureAdAndOnlyTheLastShowsTheFailureScreen) {
    GamePlayController* gc = Load();
    Run(0.55f);
    // The scene sets no MaxDays, so this also relies on the controller's default of five days.
    for (int day = 1; day <= 5; ++day) {
        Kill(gc);
        EXPECT_EQ(log.Count("Failure screen ad requested"), day);
        EXPECT_EQ(log.Count("Trying To Show Ad GameFail"), day) << "the ad initializer's failure placement";
        // The count goes by matching text, and the ad request's line contains "Failure screen"
        // too. Four deaths therefore give 4, and the fifth gives 6: five requests and the screen
        // itself.
        EXPECT_EQ(log.Count("Failure screen"), day + (day == 5 ? 1 : 0)) << "day " << day;
    }
    EXPECT_EQ(LevelOutcome::Current(), LevelOutcome::Result::Failed);
    EXPECT_TRUE(log.Contains("Level failed by the last day's death"));
    // A second report of the last death changes nothing.
    gc->GameDidFailed();
    EXPECT_EQ(log.Count("Failure screen ad requested"), 5);
    EXPECT_EQ(gc->CurrentDayCount, 5);
}

// The exit of a level whose clown is still in its kill sequence: the sequence's report of the
// death comes after the level was won and must neither start a day nor fail the level.
TEST_F(Endings, AKillSequenceRunningAtTheExitChangesNothing) {
    // With MaxDays 1 the running day is also the last, so a death report that got through would
    // fail the level and show up at once in the outcome.
    GamePlayController* gc = Load(R"(
  - name: Exit
    components:
      - GameCompleteTrigger: {}
  - name: Escape
    active: false
    components:
      - GameExitSequence: {ToEnableIfClownNotDead: [ClownInCar]}
  - name: ClownInCar
    active: false
)", "          MaxDays: 1\n");
    Run(0.55f);
    Find("ClownEnemy")->GetComponent<FinalAttack>()->StartFinalAttack();
    engine->Frame(1 / 60.f);
    // Escape starts inactive, where Find would not see it, hence Obj. Switching it on is what
    // starts the exit sequence.
    Obj("Escape")->SetActive(true);   // the escape begins during the attack
    Run(0.1f);
    EXPECT_FALSE(Find("Player"));
    EXPECT_FALSE(Find("ClownEnemy")) << "a clown in its kill sequence is alive: it goes";
    EXPECT_TRUE(Find("ClownInCar"));
    Find("Exit")->GetComponent<GameCompleteTrigger>()->GameCompleted();
    // Long enough for the kill sequence to have run to its report if it had not been stopped; the
    // checks after it would then see a failure.
    Run(4);
    EXPECT_EQ(gc->CurrentDayCount, 1);
    EXPECT_EQ(log.Count("Completion screen"), 1);
    EXPECT_EQ(log.Count("Failure screen"), 0);
    EXPECT_EQ(LevelOutcome::Current(), LevelOutcome::Result::Completed);
}

TEST_F(Endings, TheKillSequenceReportAfterTheEscapeStartsNoDay) {
    GamePlayController* gc = Load(R"(
  - name: Escape
    active: false
    components:
      - GameExitSequence: {}
)");
    Run(0.55f);
    GameObject* clown = Find("ClownEnemy");
    clown->GetComponent<FinalAttack>()->StartFinalAttack();
    Run(1.2f);   // the hit: the player is a corpse now
    // Makes sure the hit has landed. Without a corpse the test would be repeating the case of an
    // escape before the hit.
    ASSERT_TRUE(FindWithTag("DeadPlayer"));
    Obj("Escape")->SetActive(true);
    Run(2.5f);   // the attack's report would come now: it went with the clown
    EXPECT_FALSE(Find("ClownEnemy"));
    // Calls the controller directly, since the clown that would have reported is gone. This checks
    // the controller's own refusal, apart from the removal of the clown.
    gc->GameDidFailed();   // and a late report from anywhere else is refused
    engine->Frame(1 / 60.f);
    EXPECT_EQ(gc->CurrentDayCount, 1);
    EXPECT_FALSE(Find("Player"));
    // Neither a new day nor a failure ad may follow, although the player did die before the escape
    // took effect.
    EXPECT_EQ(log.Count("Failure screen ad requested"), 0);
    EXPECT_TRUE(log.Contains("The level has ended: no new day"));
}

TEST_F(Endings, TheExitWithTheClownKilledEarlierOnlyRemovesThePlayer) {
    Load(R"(
  - name: Escape
    active: false
    components:
      - GameExitSequence: {ToEnableIfClownNotDead: [ClownInCar]}
  - name: ClownInCar
    active: false
  - name: ClownCorpse
)");
    Run(0.55f);
    // Removed at once, so that the exit sequence finds no clown when it starts. ClownCorpse is an
    // ordinary object with another name, and the sequence has to leave it alone.
    DestroyImmediate(Find("ClownEnemy"));   // what the clown's death leaves: its body only
    Obj("Escape")->SetActive(true);
    Run(0.1f);
    EXPECT_FALSE(Find("Player"));
    // ToEnableIfClownNotDead applies only while a clown is there to be taken away, so the one in
    // the car stays off.
    EXPECT_FALSE(Find("ClownInCar"));
    EXPECT_TRUE(Find("ClownCorpse"));
}

TEST_F(Endings, TheCompletionTriggerReactsOnlyToThePlayerAndOnlyOnce) {
    Load(R"(
  - name: Exit
    components:
      - BoxCollider: {isTrigger: true}
      - GameCompleteTrigger: {}
  - name: Visitor
    components:
      - BoxCollider: {}
  - name: Disarmed
    components:
      - GameCompleteTrigger: {Performed: true}
)");
    Run(0.55f);
    auto* trigger = Find("Exit")->GetComponent<GameCompleteTrigger>();
    GameObject* visitor = Find("Visitor");
    // Near misses of the exact name: other characters, a different case, a trailing space, the
    // player template's own name and an empty one. The trigger's handler is called directly, so no
    // physics is involved.
    for (const char* name : {"ClownEnemy", "DeadPlayer", "player", "Player ", "Hero", ""}) {
        visitor->SetName(name);
        trigger->OnTriggerEnter(visitor->GetComponent<Collider>());
    }
    EXPECT_EQ(log.Count("Completion screen"), 0);
    EXPECT_EQ(LevelOutcome::Current(), LevelOutcome::Result::None);
    // The level has no result yet at this point, so the Performed flag set in the scene is the one
    // thing that can hold this trigger back.
    Find("Disarmed")->GetComponent<GameCompleteTrigger>()->GameCompleted();
    EXPECT_EQ(log.Count("Completion screen"), 0);

    visitor->SetName("Player");
    trigger->OnTriggerEnter(visitor->GetComponent<Collider>());
    EXPECT_EQ(log.Count("Completion screen"), 1);
    trigger->OnTriggerEnter(visitor->GetComponent<Collider>());   // walked in again
    EXPECT_EQ(log.Count("Completion screen"), 1);
    EXPECT_TRUE(log.Contains("Level completed already; the completion trigger ignored"));
}

TEST_F(Endings, TheCompletionTriggerFiresFromThePhysicsWhenThePlayerWalksIn) {
    Load(R"(
  - name: Exit
    position: [0, 1, 5]
    components:
      - BoxCollider: {isTrigger: true, size: [2, 2, 2]}
      - GameCompleteTrigger: {}
  - name: Walker
    position: [0, 1, 0]
    components:
      - BoxCollider: {}
      - Rigidbody: {isKinematic: true, useGravity: false}
)");
    Run(0.55f);
    GameObject* walker = Find("Walker");
    walker->SetName("Player");
    // The day has made its own player. He is removed at once, so that the walker is the single
    // object called "Player" when the trigger looks at the name.
    DestroyImmediate(engine->scene().FindObjectOfType<GamePlayController>()->playerInstance.get());
    // Puts the walker in the middle of the exit's box, which reaches from 4 to 6 along z. The 12
    // frames after it give the physics time to notice the overlap and call the trigger.
    walker->transform().SetPosition(Vec3(0, 1, 5));
    Run(0.2f);
    EXPECT_EQ(log.Count("Completion screen"), 1) << log.Dump();
}

TEST_F(Endings, ACompletionAfterTheFailureIsRefused) {
    GamePlayController* gc = Load(R"(
  - name: Exit
    components:
      - GameCompleteTrigger: {}
)", "          MaxDays: 1\n");
    Run(0.55f);
    // One death is enough to fail the level here. The trigger below is fresh and would accept the
    // call if the level had no result.
    Kill(gc);
    Find("Exit")->GetComponent<GameCompleteTrigger>()->GameCompleted();
    EXPECT_EQ(log.Count("Completion screen"), 0);
    EXPECT_EQ(LevelOutcome::Current(), LevelOutcome::Result::Failed);
    EXPECT_TRUE(log.Contains("Level failed already; the completion trigger ignored"));
}

TEST_F(Endings, TheOutcomeBelongsToTheScene) {
    GamePlayController* gc = Load("", "          MaxDays: 1\n");
    Run(0.55f);
    Kill(gc);
    ASSERT_EQ(LevelOutcome::Current(), LevelOutcome::Result::Failed);
    // The same engine loads a second scene. The outcome is read through a static call, so without
    // a reset on loading the new level would begin as failed.
    gc = Load();
    EXPECT_EQ(LevelOutcome::Current(), LevelOutcome::Result::None);
}

TEST_F(Endings, TheRotorSpinsUpToTwentyInTwoSecondsAndRunsDownAlike) {
    Load(R"(
  - name: Helicopter
    components:
      - HelicopterControl: {UperWing: Helicopter/Rotor}
    children:
      - name: Rotor
  - name: Pilot
    active: false
    components:
      - HelicopterStart: {Helicopter: Helicopter}
)");
    auto* rotor = Find("Helicopter")->GetComponent<HelicopterControl>();
    Run(1);
    // The opening is over and time has passed, but the rotor stays still until something sets
    // Started.
    EXPECT_EQ(rotor->CurrentWingSpeed, 0);
    Obj("Pilot")->SetActive(true);
    engine->Frame(1 / 60.f);   // starts on its first frame
    EXPECT_TRUE(rotor->Started);
    Run(1);
    // Reaching 20 in two seconds means 10 per second. The frame above has already added about
    // 0.17, which is why the tolerance is 0.2.
    EXPECT_NEAR(rotor->CurrentWingSpeed, 10, 0.2f);
    Run(1);
    EXPECT_NEAR(rotor->CurrentWingSpeed, 20, 0.2f);
    Run(1);
    EXPECT_NEAR(rotor->CurrentWingSpeed, 20, 0.2f) << "held at the top";
    // The speed stops rising once it has reached 20, and the last step of about 0.17 may carry it
    // slightly past. It must not settle below.
    EXPECT_GE(rotor->CurrentWingSpeed, 20.f);
    const float yaw = Find("Helicopter/Rotor")->transform().localEulerAngles().y;
    // The sign is dropped because the angle may be reported as negative, depending on how far the
    // rotor has turned.
    EXPECT_GT(std::abs(yaw), 1);
    rotor->Started = false;
    Run(1);
    EXPECT_NEAR(rotor->CurrentWingSpeed, 10, 0.2f);
    // A little over a second, because the run down starts from slightly above 20. At the same 10
    // per second it ends at zero or one step below it.
    Run(1.1f);
    EXPECT_NEAR(rotor->CurrentWingSpeed, 0, 0.2f);
    EXPECT_LE(rotor->CurrentWingSpeed, 0.f);
}

TEST_F(Endings, TheHelicopterDoorReleasesTheNextStepOnceUnlocked) {
    Load(R"(
  - name: HeliDoor
    components:
      - NVX_NormalDoor: {TypeOfSafe: Locked}
  - name: JammedDoor
    components:
      - NVX_NormalDoor: {TypeOfSafe: Jammed, Barricades: [Plank]}
  - name: Plank
  - name: Watcher
    components:
      - HellicopterDoorCheck: {Door: HeliDoor, Obj: Board, DoorLocked: LockedHint}
  - name: JammedWatcher
    components:
      - HellicopterDoorCheck: {Door: JammedDoor, Obj: Never}
  - name: Board
    active: false
  - name: Never
    active: false
  - name: LockedHint
    active: false
)");
    // The watcher needs frames to look at its door. While the door is locked it shows the hint and
    // holds the next object back.
    Run(0.2f);
    EXPECT_TRUE(Find("LockedHint"));
    EXPECT_FALSE(Find("Board"));
    Find("HeliDoor")->GetComponent<NVX_NormalDoor>()->UnlockDoor();
    Run(0.1f);
    EXPECT_TRUE(Find("Board"));
    EXPECT_FALSE(Find("Watcher"));
    // Two seconds in which the jammed door keeps its plank. Its watcher has to go on waiting and
    // must not take "not locked" for "unlocked".
    Run(2);
    EXPECT_TRUE(Find("JammedWatcher"));
    EXPECT_FALSE(Find("Never"));
}

TEST_F(Endings, TheClosingSequenceFadesOutClearsTheStageAndRequestsTheCompletionAd) {
    Load(R"(
  - name: BlackOut
    components:
      - CanvasGroup: {alpha: 0}
      - NVX_UIFade: {}
  - name: Fade
    active: false
    components:
      - GameCompleteFadeOut: {BlackOut: BlackOut, Delay: 1, GCSequence: Closing}
  - name: Closing
    active: false
    components:
      - GameCompleteSequence: {ObjectsToDestroy: [House], ObjectstoInitiate: [EnFinale], ObjectstoEnableAfterDuration: [Credits], Duration: 2}
  - name: House
  - name: Credits
    active: false
)");
    // Waits for the opening to end, so that there is a player for the closing sequence to remove.
    Run(0.55f);
    ASSERT_TRUE(Find("Player"));
    Obj("Fade")->SetActive(true);
    // Half of the one second delay: the screen is already darkening while the closing sequence is
    // still off.
    Run(0.5f);
    EXPECT_GT(Find("BlackOut")->GetComponent<CanvasGroup>()->alpha, 0.5f) << "fading to black";
    EXPECT_FALSE(Find("Closing"));
    Run(0.6f);
    EXPECT_TRUE(Find("Closing"));
    EXPECT_FALSE(Find("Player"));
    EXPECT_FALSE(Find("House"));
    EXPECT_TRUE(Find("Finale"));
    // The level counts as completed as soon as the closing sequence starts, well before the
    // credits and the ad.
    EXPECT_EQ(LevelOutcome::Current(), LevelOutcome::Result::Completed);
    // The sequence has run for about 0.1 s, so this reaches 1.8 s of its 2 s Duration and the next
    // step 2.2 s. Credits and ad have to come between them.
    Run(1.7f);
    EXPECT_FALSE(Find("Credits"));
    EXPECT_EQ(log.Count("Completion screen ad requested"), 0);
    Run(0.4f);
    EXPECT_TRUE(Find("Credits"));
    EXPECT_EQ(log.Count("Completion screen ad requested"), 1);
    EXPECT_EQ(log.Count("Trying To Show Ad GameComplete"), 1);
}

// The roof door's watcher, one row per way the door can be when it is unlocked.
TEST_F(Endings, TheUnlockedRoofDoorOpensOnceAndStartsTheFlythrough) {
    for (bool alreadyOpen : {false, true}) {
        // A new scene for each row, so the door and flight pointers taken below hold for one pass
        // of the loop only.
        Load(R"(
  - name: RoofDoor
    components:
      - NVX_NormalDoor: {TypeOfSafe: Locked, animationTime: 0.1}
  - name: Watcher
    components:
      - RoofDoorCheck: {Door: RoofDoor, Next: ToTheHelicopter, DoorLocked: LockedHint}
  - name: LockedHint
    active: false
  - name: ToTheHelicopter
    components:
      - Flythrough: {points: [P0, P1]}
  - name: P0
    components:
      - FlythroughPoint: {}
  - name: P1
    position: [0, 0, 5]
    components:
      - FlythroughPoint: {}
)");
        Run(0.2f);
        auto* door = Find("RoofDoor")->GetComponent<NVX_NormalDoor>();
        auto* flight = Find("ToTheHelicopter")->GetComponent<Flythrough>();
        EXPECT_TRUE(Find("LockedHint"));
        EXPECT_EQ(flight->state, FlythroughState::Stopped) << "waits while locked";
        if (alreadyOpen) {
            door->PerformAction();   // opened by other means before the unlock
            // Outlasts the door's animation of 0.1 s, so the door is fully open before it is
            // unlocked.
            Run(0.3f);
            ASSERT_TRUE(door->IsOpen());
        }
        door->UnlockDoor();
        // A single frame has to be enough for the watcher to see the unlocked door, open it if
        // needed, start the flight and go.
        engine->Frame(1 / 60.f);
        EXPECT_TRUE(door->IsOpen()) << "an open door is not closed again: " << alreadyOpen;
        EXPECT_EQ(flight->state, FlythroughState::Started);
        EXPECT_FALSE(Find("Watcher"));
        // Several times the length of the animation, so a second action that closed the door again
        // would show here.
        Run(0.5f);
        EXPECT_TRUE(door->IsOpen()) << alreadyOpen;
    }
}

TEST_F(Endings, TheHelicopterLeavesAfterItsDelay) {
    Load(R"(
  - name: Leave
    active: false
    components:
      - HellicopterLeave: {HelliPath: Departure, HellicopterLeaveDelay: 1.5}
  - name: Departure
    components:
      - Flythrough: {points: [Pad, Sky]}
  - name: Pad
    components:
      - FlythroughPoint: {}
  - name: Sky
    position: [0, 30, 40]
    components:
      - FlythroughPoint: {}
)");
    auto* flight = Find("Departure")->GetComponent<Flythrough>();
    Obj("Leave")->SetActive(true);
    // Just short of the 1.5 s delay; the next step ends at 1.6 s, just past it.
    Run(1.4f);
    EXPECT_EQ(flight->state, FlythroughState::Stopped);
    Run(0.2f);
    EXPECT_EQ(flight->state, FlythroughState::Started);
}

TEST_F(Endings, TheEscapeTakesTheCaptiveOnlyOnceHisTalkIsOver) {
    Load(R"(
  - name: Jin
    components:
      - JinAI: {ExitSequence: Chooser, TalkDuration: 2}
  - name: Chooser
    components:
      - ExitSequence: {LeaveWithJin: WithJin, LeaveWithoutJin: WithoutJin}
  - name: WithJin
  - name: WithoutJin
    active: false
)");
    engine->Frame(1 / 60.f);
    // The scene starts these two the wrong way round on purpose. One frame is enough for the
    // chooser to correct them while the captive is not free.
    EXPECT_FALSE(Obj("WithJin")->activeSelf());
    EXPECT_TRUE(Obj("WithoutJin")->activeSelf());
    Find("Jin")->GetComponent<JinAI>()->FreeJin();
    // Half of the TalkDuration of 2 s; with the next step the talk is 2.1 s old, and the choice
    // switches over.
    Run(1);
    EXPECT_TRUE(Obj("WithoutJin")->activeSelf()) << "still talking";
    Run(1.1f);
    EXPECT_TRUE(Obj("WithJin")->activeSelf());
    EXPECT_FALSE(Obj("WithoutJin")->activeSelf());
}

}  // namespace
