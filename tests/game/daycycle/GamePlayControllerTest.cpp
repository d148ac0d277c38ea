/*
 * Runs GamePlayController through its days in one large scene and checks what a day start sets up,
 * what a death clears away and when the level fails. Load builds the scene from text and
 * registered templates, Run carries it past the 2 s opening into day 1, and Kill ends a day the
 * way the clown does, by a fatal hit followed by a report. Difficulty and the first-run flag come
 * from Prefs, so a test has to write them before the load or day start that reads them. Objects
 * are compared by pointer as well as by name, to tell a renewed player or clown from one that was
 * kept.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/CanvasGroup.h"
#include "game/daycycle/GamePlayController.h"
#include "game/enemy/FinalAttack.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/NVX_InventorySlot.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "game/inventory/NVX_UIFade.h"

using namespace eng;

namespace {

// Counts the GetPlayer broadcasts and what "Player" was at each.
class DcPlayerWatcher : public Behaviour {
    ENG_CLASS(DcPlayerWatcher, Behaviour)
public:
    int calls = 0;
    Ref<GameObject> player;
    // Looks the player up at the moment of the call. If the broadcast came before the new player
    // had his name, this would hold null or the wrong object.
    void GetPlayer() {
        ++calls;
        player = Find("Player");
    }
};
// The scene text names this component and the broadcast names its method, so the type is
// registered and GetPlayer is bound under that very string.
ENG_REGISTER(DcPlayerWatcher)
void DcPlayerWatcher::Bind(ClassBuilder<DcPlayerWatcher>& c) { c.op("GetPlayer", &DcPlayerWatcher::GetPlayer); }

// The names of the children equal the itemName of the first two inventory slots. That is how a
// slot finds its weapon again in a new player.
const char* kPlayer = R"(
name: Hero
tag: Player
components:
  - NVX_PlayerHealth: {deadReplacement: DcCorpse}
children:
  - name: PumpShotgun
  - name: Knife
)";
const char* kCorpse = "name: Corpse\ntag: DeadPlayer\n";
const char* kInterior = "name: DcInterior\nchildren:\n  - name: Hall\n";

// The clowns differ by a child named after their difficulty.
std::string Clown(const std::string& level) { return "name: Clown\nchildren:\n  - name: " + level + "\n"; }

// `extra` lands among the controller's fields, ahead of the next component, so its keys need ten
// spaces. It cannot add objects.
std::string Scene(const std::string& extra) {
    return R"(
objects:
  - name: Controller
    components:
      - GamePlayController:
          ClownObjectName: ClownEnemy
          Player: DcPlayer
          Clown_Ghost: DcGhost
          Clown_Easy: DcEasy
          Clown_Medium: DcMedium
          Clown_Hard: DcHard
          PlayerInitialPosition: Spawn
          ToDisableOnPlayerDeath: [Hud]
          ToFadeOutOnStart: [Fade]
          MainDoor: Door
          MisionStart: Mission
          GameStartSequence: Opening
          GameStartSequenceDuration: 2
          GameplayStartObjects: [Controls]
          FirstTimeDisableObjects: [OldHint]
          FirstTimeEnableObjects: [NewHint]
          InventoryManager: Inventory
          Intrior: DcInterior
)" + extra + R"(
      - DcPlayerWatcher: {}
  - name: Spawn
    position: [2, 0, 3]
    rotation: [0, 90, 0]
  - name: Hud
  - name: Controls
  - name: Fade
    components:
      - CanvasGroup: {alpha: 1}
      - NVX_UIFade: {}
  - name: Door
    components:
      - NVX_NormalDoor: {}
  - name: Mission
    active: false
  - name: Opening
  - name: OldHint
  - name: NewHint
    active: false
  - name: Inventory
    components:
      - NVX_InventoryManager: {itemSlot1: Inventory/Slot1, itemSlot2: Inventory/Slot2, itemSlot3: Inventory/Slot3}
    children:
      - name: Slot1
        components:
          - NVX_InventorySlot: {itemName: PumpShotgun, itemType: Shotgun, Empty: false}
      - name: Slot2
        components:
          - NVX_InventorySlot: {itemName: Knife, itemType: Melee, Empty: false}
      - name: Slot3
        components:
          - NVX_InventorySlot: {}
)";
}

struct DayCycle : ::testing::Test {
    LogCapture log;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // The stored first-run flag and difficulty would otherwise carry over from one test to the
        // next.
        Prefs::Reset();
        engine = std::make_unique<Engine>();
        AddTemplate("DcCorpse", kCorpse);   // before the player that names it
        AddTemplate("DcPlayer", kPlayer);
        AddTemplate("DcInterior", kInterior);
        // Names like DcEasy are put together here to match the controller's Clown fields. The
        // templates differ only in the name of their child, which lets a test see which one was
        // used.
        for (const char* level : {"Ghost", "Easy", "Medium", "Hard"}) AddTemplate(std::string("Dc") + level, Clown(level));
    }
    void TearDown() override {
        engine.reset();
        Prefs::Reset();
    }
    static void AddTemplate(const std::string& name, const std::string& text) {
        std::string error;
        auto t = SceneBuilder::BuildTemplate(text, name, name + ".yaml", error);
        ASSERT_TRUE(t) << error;
        Assets::Add(Template::kAssetKind, name, t);
    }
    GamePlayController* Load(const std::string& extra = "") {
        EXPECT_TRUE(engine->LoadSceneFromText(Scene(extra), "DayCycle")) << log.Dump();
        return engine->scene().FindObjectOfType<GamePlayController>();
    }
    // Rounds to whole frames: Run(2.1f) is 126 frames, six more than the 2 s opening takes.
    void Run(float seconds) { engine->RunFrames(int(seconds * 60 + 0.5f), 1 / 60.f); }
    // What the clown's kill sequence does: a hit of 200, then the report of the death.
    void Kill(GamePlayController* gc) {
        GameObject* player = Find("Player");
        ASSERT_TRUE(player);
        player->GetComponent<NVX_PlayerHealth>()->TakeDamage(200);
        gc->GameDidFailed();
        engine->Frame(1 / 60.f);
    }
    float PlayerHealth() {
        GameObject* p = Find("Player");
        // Returns -1 when there is no active player, a value that no test expects as a health.
        return p ? p->GetComponent<NVX_PlayerHealth>()->Health : -1;
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        // Goes through the whole list and so counts inactive objects too, where Find would stop at
        // one active match. Duplicates left by a second day start show up here.
        for (GameObject* g : engine->scene().objects())
            if (!g->IsDestroyed() && g->name() == name) ++n;
        return n;
    }
};

TEST_F(DayCycle, FiveDaysShrinkTheHealthAndTheFifthDeathFailsTheLevel) {
    GamePlayController* gc = Load();
    Run(2.1f);
    // The health times the share of days left, the current one included: on day 2 of 5 four are
    // left, so 100 / 5 * 4 = 80.
    const float expected[] = {100, 80, 60, 40, 20};
    for (int day = 1; day <= 5; ++day) {
        ASSERT_EQ(gc->CurrentDayCount, day);
        EXPECT_EQ(PlayerHealth(), expected[day - 1]) << "day " << day;
        EXPECT_TRUE(log.Contains(fmt::format("Health To Set {}", expected[day - 1])));
        EXPECT_EQ(CountNamed("ClownEnemy"), 1);
        // Taken before the kill, to be compared with what answers to the same name after it.
        GameObject* clown = Find("ClownEnemy");
        Kill(gc);
        EXPECT_FALSE(FindWithTag("DeadPlayer")) << "the corpse goes at every death";
        if (day < 5) {
            EXPECT_NE(Find("ClownEnemy"), clown) << "a fresh clown every day";
        } else {
            EXPECT_EQ(Find("ClownEnemy"), clown) << "the last clown stays";
            EXPECT_FALSE(Find("Player"));
        }
    }
    EXPECT_EQ(gc->CurrentDayCount, 5);
    EXPECT_EQ(log.Count("Game Failed"), 5);
    // One line for each day started. The fifth death is reported as a failure as well but starts
    // no day, so both counts are five.
    EXPECT_EQ(log.Count("Health To Set"), 5);
}

TEST_F(DayCycle, DayHealthTakesTheReciprocalFirst) {
    struct Case {
        int maxDays, day;
        float health;
    };
    // Compared exactly, because the order of the float steps shows in the last digits. For three
    // days, 100 times the rounded 1/3 gives 33.3333359, and times three days left gives
    // 100.000008. Multiplying 100 by the days first would give 100.
    for (Case c : {Case{5, 1, 100}, Case{5, 5, 20}, Case{3, 1, 100.000008f}, Case{3, 3, 33.3333359f}, Case{7, 4, 57.1428604f}})
        EXPECT_EQ(GamePlayController::DayHealth(100, c.maxDays, c.day), c.health) << c.maxDays << " days, day " << c.day;
    Load("          MaxDays: 3");
    Run(2.1f);
    // The log shows the value as it was handed over, before the player's own limit cuts it.
    EXPECT_TRUE(log.Contains("Health To Set 100.00001"));
    EXPECT_EQ(PlayerHealth(), 100) << "the frames after clamp it to maxHealth";
}

TEST_F(DayCycle, TheOpeningEndsIntoTheFirstDay) {
    GamePlayController* gc = Load();
    EXPECT_TRUE(log.Contains("Gameplay Controller Awake"));
    EXPECT_TRUE(log.Contains("Gameplay Controller OnEnable"));
    // The scene text leaves Controls active, so it is the controller that has switched it off
    // during the load.
    EXPECT_FALSE(Find("Controls")) << "gameplay objects wait for gameplay";
    // Just short of the 2 s opening; the next step ends at 2.1 s. What is checked between the two
    // must still be untouched.
    Run(1.9f);
    EXPECT_TRUE(log.Contains("Gameplay Controller Start"));
    EXPECT_EQ(gc->CurrentDayCount, 0);
    EXPECT_TRUE(Find("Opening"));
    // The key is written when gameplay starts, not at the load, so a run that ends during the
    // opening still counts as the first.
    EXPECT_FALSE(Prefs::HasKey("FirstTimeGameLoad"));
    Run(0.2f);
    EXPECT_EQ(gc->CurrentDayCount, 1);
    EXPECT_FALSE(Find("Opening"));
    EXPECT_TRUE(Find("DcInterior/Hall"));
    EXPECT_EQ(gc->InteriorInstance.get(), Find("DcInterior"));
    EXPECT_TRUE(Find("Controls"));
    EXPECT_TRUE(Find("Mission"));
    EXPECT_EQ(Find("Door")->GetComponent<NVX_NormalDoor>()->TypeOfSafe, SafeMode::Locked);
    EXPECT_EQ(Prefs::GetInt("FirstTimeGameLoad"), 1);
    GameObject* player = Find("Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(gc->playerInstance.get(), player);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_NEAR(glm::distance(player->transform().position(), Vec3(2, 0, 3)), 0, 1e-5f);
    // The rotation passes through a conversion to angles, so it is compared with a tolerance, as
    // is the position above.
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3f);
}

TEST_F(DayCycle, GameplayStartsOncePerSceneWhoeverAsks) {
    GamePlayController* gc = Load();
    Run(0.5f);
    gc->StartGameplay();   // a cutscene trigger ends the opening early
    EXPECT_EQ(gc->CurrentDayCount, 1);
    gc->StartGameplay();   // the same cutscene point's end call
    // Reaches 2.5 s, past the 2 s at which the opening would have started gameplay.
    Run(2);                // the opening's scheduled call would come now
    EXPECT_EQ(gc->CurrentDayCount, 1);
    EXPECT_EQ(CountNamed("DcInterior"), 1);
    EXPECT_EQ(CountNamed("Player"), 1) << "one player, one clown: the later calls start no day";
    EXPECT_EQ(CountNamed("ClownEnemy"), 1);
    EXPECT_EQ(log.Count("Health To Set 80"), 0);
    // The one line comes from the second direct call. A scheduled call that was still alive would
    // have added another.
    EXPECT_EQ(log.Count("StartGameplay: gameplay has started already"), 1) << "the scheduled call was cancelled";
}

TEST_F(DayCycle, EveryDeathEndsTheDayOnceWhateverKilledThePlayer) {
    GamePlayController* gc = Load();
    Run(2.1f);
    ASSERT_EQ(gc->CurrentDayCount, 1);
    // A bomb or a fall: nobody but the player's health knows of the death.
    Find("Player")->GetComponent<NVX_PlayerHealth>()->TakeDamage(500);
    // The controller waits about 2 s after a death nobody reports. This stops just before that,
    // and the next step goes just past it.
    Run(1.9f);
    EXPECT_EQ(gc->CurrentDayCount, 1) << "the corpse is seen for a while, as after the clown's kill";
    EXPECT_EQ(CountNamed("Corpse"), 1);
    Run(0.2f);
    EXPECT_EQ(gc->CurrentDayCount, 2) << "the run is not stuck with a corpse";
    EXPECT_EQ(CountNamed("Corpse"), 0);
    EXPECT_EQ(CountNamed("Player"), 1);

    // The clown's kill reports the same death again at its own time: one day ends, not two.
    Find("Player")->GetComponent<NVX_PlayerHealth>()->TakeDamage(500);
    Run(1);
    // Comes one second after the hit, ahead of the controller's own report, and ends day 2. The 3
    // s that follow cover the time of that other report, which must not end day 3 as well.
    gc->GameDidFailed();
    Run(3);
    EXPECT_EQ(gc->CurrentDayCount, 3);
    EXPECT_EQ(log.Count("Game Failed"), 2);
    // Plain reports without a kill: day 3 becomes 4 and 4 becomes 5. With the two deaths before,
    // that makes four failures.
    for (int day = 3; day < 5; ++day) gc->GameDidFailed();
    ASSERT_EQ(gc->CurrentDayCount, 5);
    // The first of these two calls is the fifth failure. The second finds the day ended and is
    // refused with a message of its own.
    gc->GameDidFailed();   // the last day fails the level once, however often it is reported
    gc->GameDidFailed();
    EXPECT_EQ(log.Count("Game Failed"), 5);
    EXPECT_EQ(log.Count("GameDidFailed: day 5 has ended already"), 1);
}

TEST_F(DayCycle, FirstRunObjectsSwitchOnlyWithoutTheKey) {
    for (bool firstRun : {true, false}) {
        // Set by hand, because the first pass runs no frames and so never reaches the gameplay
        // start that writes the key.
        if (!firstRun) Prefs::SetInt("FirstTimeGameLoad", 1);
        Load();
        // Checked straight after the load: these objects are switched before any frame runs.
        EXPECT_EQ(bool(Find("OldHint")), !firstRun) << firstRun;
        EXPECT_EQ(bool(Find("NewHint")), firstRun) << firstRun;
    }
}

TEST_F(DayCycle, TheStoredDifficultyChoosesTheClownHealthAtCreation) {
    // Five different numbers, so the result tells which field it came from. The text starts with a
    // line break because it is pasted behind the controller's last field.
    const std::string healths = R"(
          LastClownHealth: 999
          ClownHealthGhost: 111
          ClownHealthEasy: 222
          ClownHealthMedium: 333
          ClownHealthHard: 444)";
    struct Case {
        int level;
        float health;
    };
    // Level 7 matches none of the four difficulties, so LastClownHealth keeps the 999 given in the
    // scene.
    for (Case c : {Case{0, 111}, Case{1, 222}, Case{2, 333}, Case{3, 444}, Case{7, 999}}) {
        Prefs::SetInt("DifficultyLevel", c.level);
        EXPECT_EQ(Load(healths)->LastClownHealth, c.health) << "DifficultyLevel " << c.level;
    }
}

TEST_F(DayCycle, EveryDayStartReadsTheDifficultyAgain) {
    Prefs::SetInt("DifficultyLevel", 1);
    GamePlayController* gc = Load();
    Run(2.1f);
    EXPECT_TRUE(Find("ClownEnemy/Easy"));
    const float carried = gc->LastClownHealth;
    // Changed in the middle of a day. The clown already there is not touched; the next day start
    // reads the value.
    Prefs::SetInt("DifficultyLevel", 3);
    Kill(gc);
    EXPECT_TRUE(Find("ClownEnemy/Hard"));
    EXPECT_EQ(gc->LastClownHealth, carried) << "the initial clown health is taken once";
    // A level out of range is handled differently from the health at creation: there the given
    // value is kept, here 9 falls back to the nearest difficulty, 3, and is logged.
    Prefs::SetInt("DifficultyLevel", 9);   // never written by the settings
    Kill(gc);
    EXPECT_TRUE(Find("ClownEnemy/Hard")) << "the nearest difficulty's clown";
    EXPECT_TRUE(log.Contains("DifficultyLevel 9"));
}

TEST_F(DayCycle, ADayStartRenewsWhatTheDeathChanged) {
    GamePlayController* gc = Load();
    Run(2.1f);
    auto* watcher = Find("Controller")->GetComponent<DcPlayerWatcher>();
    EXPECT_EQ(watcher->calls, 1);
    // The broadcast has to come after the new player is in place, so that its listeners find him
    // and not his predecessor.
    EXPECT_EQ(watcher->player.get(), gc->playerInstance.get());
    // The kill sequence switches these off; the panels were faded in meanwhile.
    Find("Hud")->SetActive(false);
    auto* fade = Find("Fade")->GetComponent<NVX_UIFade>();
    fade->FadeIn();
    // Time for the fade to reach full alpha. Otherwise the zero expected after the kill could be
    // left over from the opening.
    Run(1);
    ASSERT_EQ(Find("Fade")->GetComponent<CanvasGroup>()->alpha, 1);
    Find("Mission")->SetActive(false);
    // Kept to show below that day 2 made a new player and did not revive this one.
    GameObject* firstPlayer = gc->playerInstance.get();
    Kill(gc);

    EXPECT_TRUE(Find("Hud"));
    EXPECT_TRUE(Find("Mission"));
    EXPECT_TRUE(fade->TextOut);
    EXPECT_FALSE(fade->TextIn);
    // Kill runs a single frame, so the panel is hidden at once and not over the length of a fade.
    EXPECT_EQ(Find("Fade")->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(watcher->calls, 2);
    ASSERT_TRUE(gc->playerInstance);
    EXPECT_NE(gc->playerInstance.get(), firstPlayer);
    EXPECT_EQ(watcher->player.get(), gc->playerInstance.get());
    // The equipped shotgun and knife point into the new player: what he held, he holds.
    for (const char* s : {"Inventory/Slot1", "Inventory/Slot2"}) {
        auto* slot = Find(s)->GetComponent<NVX_InventorySlot>();
        ASSERT_TRUE(slot->WeaponTarget) << s;
        // A target that is merely set could still belong to the dead player, so its parent is
        // checked too.
        EXPECT_EQ(slot->WeaponTarget->transform().parentObject(), gc->playerInstance.get()) << s;
    }
}

TEST_F(DayCycle, ADeathWithNothingToClearStillStartsTheNextDay) {
    GamePlayController* gc = Load();
    Run(2.1f);
    // Takes the clown away while the player is alive. The report below then finds neither a clown
    // nor a corpse to clear.
    Destroy(Find("ClownEnemy"));
    engine->Frame(1 / 60.f);
    gc->GameDidFailed();   // no corpse, no clown
    EXPECT_EQ(gc->CurrentDayCount, 2);
    EXPECT_TRUE(Find("ClownEnemy"));
    // A day start does not look for a living player to remove, so the old one stays next to the
    // new one. In a normal death his corpse has already taken his place.
    EXPECT_EQ(CountNamed("Player"), 2);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(DayCycle, EachNewClownGetsTheDaysObjectsAndDestinations) {
    // Put in place of the fixture's DcMedium before the scene is loaded. FinalAttack sits on a
    // child here, so the controller has to search below the clown's root to hand over its objects.
    AddTemplate("DcMedium", "name: Clown\ncomponents:\n  - ScaryClownAI: {}\nchildren:\n  - name: Saw\n"
                            "    components:\n      - FinalAttack: {}\n");
    GamePlayController* gc = Load(R"(
          TrainDestination: Spawn
          InhallerDestination: Door)");
    // Set after the load but before gameplay starts, which is early enough, as the clown is chosen
    // at the day start.
    Prefs::SetInt("DifficultyLevel", 2);
    gc->StartGameplay();
    GameObject* clown = Find("ClownEnemy");
    ASSERT_TRUE(clown);
    auto* ai = clown->GetComponent<ScaryClownAI>();
    auto* attack = Find("ClownEnemy/Saw")->GetComponent<FinalAttack>();
    ASSERT_TRUE(ai && attack);
    EXPECT_EQ(ai->TrainDestination.get(), Find("Spawn"));
    EXPECT_EQ(ai->InhallerDestination.get(), Find("Door"));
    // The size is asserted first, because the next line reads the element. The list is the
    // controller's ToDisableOnPlayerDeath, which holds just the Hud.
    ASSERT_EQ(attack->ToDisableOnDeath.size(), 1u);
    EXPECT_EQ(attack->ToDisableOnDeath[0].get(), Find("Hud"));
}

}  // namespace
