// The clown's story errands (train and inhaler), their triggers, and the lever hint and cage.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemy/ChainSaw.h"
#include "game/enemy/Liverhandler.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/enemy/UponFinalInhallerPlaced.h"
#include "game/enemy/UponTrainCompletion.h"
#include "game/enemy/UponTrainCompletionEnd.h"
#include "game/inventory/NVX_Drawer.h"
#include "game/puzzles/EnableOnCounterOnEnable.h"
#include "tests/game/enemy/EnemyWorld.h"

using namespace eng;
using enemytest::ClownSpec;
using enemytest::PlayerSpec;

namespace {

// The errand's places: the train at (-10, 0, 0), the inhaler's table at (10, 0, 0), start points
// far from both; the trigger objects start inactive, as the puzzles switch them on.
const char* kPlaces = R"(
  - name: Train
    position: [-10, 0, 0]
  - name: Table
    position: [10, 0, 0]
  - name: StartA
    position: [0, 0, 15]
  - name: StartB
    position: [0, 0, -15]
  - name: PassCode
    active: false
  - name: Harmless
    active: false
  - name: TrainCounter
    active: false
    components:
      - EnableOnCounterOnEnable: {Time_S: 20}
  - name: TrainErrand
    active: false
    position: [-10, 1, 0]
    components:
      - BoxCollider: {isTrigger: true, size: [3, 2, 3], carveNavMesh: false}
      - UponTrainCompletion: {PassCode: PassCode, CounterHarmless: TrainCounter, Harmless: Harmless}
  - name: TrainEnd
    active: false
    components:
      - UponTrainCompletionEnd: {ToDisable: [PassCode, TrainCounter]}
  - name: InhalerErrand
    active: false
    position: [10, 1, 0]
    components:
      - BoxCollider: {isTrigger: true, size: [3, 2, 3], carveNavMesh: false}
      - UponFinalInhallerPlaced: {Harmless: Harmless, TrainCounter: TrainCounter}
  - name: inhalerEnesthetic
)";

// These fields name objects that stand in the scene outside the clown. They are kept apart from
// kClownFields because NewDaysClown builds from a template without them and sets the same three
// references by hand.
const char* kSceneClownFields = "IdleStartPositions: [StartA, StartB]\nTrainDestination: Train\nInhallerDestination: Table\n";
// References to the clown's own children, plus plain values, so they serve both the scene's clown
// and the template. With idleStaytime at 60, a new target right after the 22 s of the train test
// cannot come from an idle wait that ran out.
const char* kClownFields =
    "FinalKey: ClownEnemy/Key\nDumeyKey: ClownEnemy/Dummy\nInhallerInHand: ClownEnemy/InHand\n"
    "DeathSoundEffect: scare_stinger\nidleStaytime: 60";
// Written without indent, because Clown() shifts the block to the children's column. Key and
// InHand start inactive and Dummy active, so the timeline test can see each of them change.
const char* kClownChildren =
    "- name: Key\n  active: false\n- name: Dummy\n- name: InHand\n  active: false\n";

struct Errands : enemytest::World {
    // A Ref tests false once its clown is destroyed. NewDaysClown relies on that when a test has
    // already removed the clown, and it leaves the new brain here for Target() and Saw().
    Ref<ScaryClownAI> ai;
    // Without sight unless asked: a clown left to its rounds would find and kill the player.
    void Build(bool withSight = false) {
        // A floor of 80 reaches 40 units each way from the origin, enough for the start points at
        // 15 and the player at z = 30.
        Load(enemytest::Floor(80) +
             enemytest::Clown({.position = {0, 0, 0}, .ai = std::string(kSceneClownFields) + kClownFields,
                               .withSight = withSight, .children = kClownChildren}) +
             enemytest::Player({{0, 0, 30}}) + kPlaces);
        ai = On<ScaryClownAI>("ClownEnemy");
        Frames(2);
    }
    GameObject* Target() const { return ai->MoveToGO.get(); }
    ChainSaw* Saw() { return ai->Attack.get()->Saw.get(); }   // hidden while put away
    // Find passes over inactive objects, so a trigger that is still off is looked up through
    // FindInactive. The name must exist in the scene, since the second result is used unchecked.
    void Activate(const char* name) { Find(name) ? Find(name)->SetActive(true) : FindInactive(name)->SetActive(true); }
    // Compares the bare name of every object in the scene, active or not, and returns the first
    // match. Unlike Find it is given no path here, so the names it is asked for must be unique.
    GameObject* FindInactive(const char* name) {
        for (GameObject* g : engine->scene().objects())
            if (g->name() == name) return g;
        return nullptr;
    }
    // A second clown brain as a new day makes one, named as the controller names it.
    ScaryClownAI* NewDaysClown() {
        // The old clown goes first and a frame passes before the new one is built, so that paths
        // starting with ClownEnemy lead to one clown only.
        if (ai) Destroy(&ai->gameObject());
        Frames(1);
        // The scene's clown entry, taken out of the object list (four columns less indent).
        std::string entry = enemytest::Clown({.ai = kClownFields, .children = kClownChildren}), text;
        // The entry begins with a line break, which is skipped. Each line then loses four
        // characters: "  - name: ClownEnemy" becomes "name: ClownEnemy" and "    position: ..."
        // becomes "position: ...", which makes the clown the root of the template. Lines of four
        // characters or fewer are dropped.
        size_t start = entry.find_first_not_of('\n');
        while (start < entry.size()) {
            size_t end = entry.find('\n', start);
            if (end == std::string::npos) end = entry.size();
            if (end - start > 4) text += entry.substr(start + 4, end - start - 4) + "\n";
            start = end + 1;
        }
        // Inside a template, paths start below its root.
        for (size_t at; (at = text.find("ClownEnemy/")) != std::string::npos;) text.erase(at, 11);
        std::string error;
        auto t = SceneBuilder::BuildTemplate(text, "ErrClown", "ErrClown.yaml", error);
        // gtest's ASSERT macros need a function returning void, so a failed build can only be
        // reported with EXPECT here.
        EXPECT_TRUE(t) << error;
        GameObject* g = Instantiate(*t);
        ai = g->GetComponent<ScaryClownAI>();
        // What the day start hands every new clown.
        ai->TrainDestination = Find("Train");
        ai->InhallerDestination = Find("Table");
        // All destinations are set before the broadcast below, so an errand that sends the clown
        // off on that message finds them in place.
        ai->IdleStartPositions = {Ref<GameObject>(Find("StartA")), Ref<GameObject>(Find("StartB"))};
        engine->BroadcastToAll("GetPlayer");   // and the day start's word that the day's cast is there
        return ai.get();
    }
};

// Runs both errands against a clown that can see. Without sight, the missing attack on the player
// would prove nothing.
TEST_F(Errands, OnAnErrandTheClownIgnoresNoisesAndThePlayerInFrontOfIt) {
    for (const char* errand : {"train", "inhaler"}) {
        Fresh();
        Build(true);
        Log::Clear();
        // The brain is called directly, so neither the trigger objects nor their waiting rules
        // take part.
        if (std::string(errand) == "train") ai->GoAndPlayWithTrain();
        else ai->GoAndTakeInhaller();
        // Right in front of it, within sight and attack range.
        Find("Player")->transform().SetPosition(ai->transform().position() + ai->transform().forward() * 3.0f);
        // Remembered right after the start, so the same checks serve both errands without naming
        // the place.
        GameObject* destination = Target();
        ASSERT_TRUE(destination) << errand;
        EXPECT_FALSE(ai->isAllowedPlayerFollowAttack);
        ai->Alert();
        Run(2);
        EXPECT_EQ(Target(), destination) << errand << ": a noise does not call it";
        EXPECT_FALSE(log.Contains("Turning On")) << errand << ": no attack on the player in front";
        EXPECT_TRUE(Find("ClownEnemy")) << errand;
        EXPECT_TRUE(Saw()->isDisabled) << errand << ": the chainsaw is put away";
        // A hit on the way does not send it back to its rounds.
        ai->Health = 1000;
        // With Health raised to 1000, a damage of 10 is far from fatal, and what is tested is the
        // reaction to a hit and not a death.
        ai->applyDamage(10);
        Run(2);
        EXPECT_FALSE(ai->AllRandomMovementsAllowed) << errand;
        EXPECT_EQ(Target(), destination) << errand;
    }
}

TEST_F(Errands, TheTrainPhaseShowsTheCodeOnceAndEndsWithTheClownOnItsWayAtOnce) {
    Build();
    Activate("TrainErrand");
    auto* train = On<UponTrainCompletion>("TrainErrand");
    EXPECT_EQ(Target(), Find("Train"));
    EXPECT_TRUE(Find("Harmless"));
    // The trigger box reaches to x = -8.5 and the clown's capsule has a radius of 0.7, so they
    // touch after about 7.8 units. At a speed of 1.75 that takes about 4.5 s, and 12 s leaves
    // ample room.
    Run(12);
    ASSERT_TRUE(train->arrived()) << "the clown walked to the train: " << log.Dump();
    EXPECT_TRUE(log.Contains("coll ClownEnemy"));
    EXPECT_TRUE(Find("PassCode"));
    EXPECT_TRUE(Find("TrainCounter"));
    EXPECT_FALSE(Find("Harmless"));
    Run(10);
    EXPECT_EQ(Target(), Find("Train")) << "it stays at the train while the phase lasts";
    // The clown halts about one unit short of the train's origin; 0.7 to 1.3 is accepted.
    EXPECT_NEAR(glm::distance(ai->transform().position(), Vec3(-10, 0, 0)), 1, 0.3f);

    // The phase ends: the clown is itself again, on its way without the usual wait, its saw
    // back in hand and switched off.
    Activate("TrainEnd");
    EXPECT_TRUE(ai->isAllowedPlayerFollowAttack);
    // Either start point will do, since the test does not fix which one the clown picks.
    EXPECT_TRUE(Target() == Find("StartA") || Target() == Find("StartB"));
    EXPECT_FALSE(Saw()->isDisabled);
    EXPECT_FALSE(Saw()->isOn);
    EXPECT_FALSE(Find("PassCode"));
    EXPECT_FALSE(Find("TrainCounter"));

    // Another arrival (the clown passes by the train again) does not start the phase again.
    const int starts = log.Count("Train Animations Start");
    // The arrival is reported by a direct call instead of a second walk. Comparing the log count
    // as well catches a phase that starts again without showing its objects at once.
    train->ClownDidArrivedAtTrain();
    EXPECT_FALSE(Find("PassCode"));
    EXPECT_FALSE(Find("TrainCounter"));
    EXPECT_EQ(log.Count("Train Animations Start"), starts);
}

// Covers two gaps: an errand switched on while no clown exists, and a clown replaced while it is
// already on its way.
TEST_F(Errands, AnErrandStartedWithoutAClownWaitsForTheNextOne) {
    Build();
    Destroy(&ai->gameObject());   // between a death and the next day
    Frames(1);
    Activate("TrainErrand");
    EXPECT_EQ(log.Count("UponTrainCompletion TrainErrand: no clown yet; the errand waits for one"), 1);
    Run(1);
    // This raw pointer is good only until the next NewDaysClown(), which destroys the clown behind
    // it.
    ScaryClownAI* fresh = NewDaysClown();
    Frames(2);
    EXPECT_EQ(fresh->MoveToGO.get(), Find("Train")) << "the errand is not lost";
    EXPECT_FALSE(fresh->isAllowedPlayerFollowAttack);
    // A new day's clown mid-way is sent as well.
    ScaryClownAI* third = NewDaysClown();
    Frames(2);
    EXPECT_EQ(third->MoveToGO.get(), Find("Train"));
    // The third clown starts from the origin again, so the whole walk of about 4.5 s has to fit in
    // here.
    Run(14);
    EXPECT_TRUE(Find("PassCode")) << "the pass code appears";
}

// An errand whose clown is gone (killed, or the day ended) looks for another once, then waits for
// the next day's: no frame in between searches the scene.
TEST_F(Errands, AnErrandWithoutItsClownSearchesNoFrameUntilTheNextDay) {
    struct Case {
        const char *errand, *destination;
    };
    for (Case c : {Case{"TrainErrand", "Train"}, Case{"InhalerErrand", "Table"}}) {
        SCOPED_TRACE(c.errand);
        Fresh();
        Build();
        if (auto* inhaler = FindInactive("InhalerErrand")->GetComponent<UponFinalInhallerPlaced>())
            inhaler->TrainCounter = Ref<GameObject>();
        // With its TrainCounter cleared, the inhaler errand does not wait for a countdown, so two
        // frames are enough for either errand to set the target.
        Activate(c.errand);
        Frames(2);
        ASSERT_EQ(Target(), Find(c.destination));
        Destroy(&ai->gameObject());   // shot dead on its way
        Frames(2);
        // Read two frames after the loss, so the single search allowed for a replacement is
        // already counted. Run(2) makes 100 frames, and a search in each would raise the number by
        // 100. Keep lookups out from between the two readings.
        const size_t searches = engine->scene().searches();
        Run(2);
        EXPECT_EQ(engine->scene().searches(), searches) << "a clown looked for in every frame";
        ScaryClownAI* fresh = NewDaysClown();
        Frames(2);
        EXPECT_EQ(fresh->MoveToGO.get(), Find(c.destination)) << "the next day's clown goes";
    }
}

TEST_F(Errands, TheInhalerWaitsFiveSecondsPastTheTrainCountdownOrGoesAtOnce) {
    struct Case {
        bool withCountdown;
        float setsOff;
    };
    // The countdown starts at 20 and has 12 left after 8 s. Five more seconds give 12 + 5 = 17,
    // the value of setsOff.
    for (Case c : {Case{true, 17}, Case{false, 0}}) {
        Fresh();
        Build();
        auto* counter = FindInactive("TrainCounter")->GetComponent<EnableOnCounterOnEnable>();
        if (c.withCountdown) {
            Activate("TrainCounter");
            Run(8.05f);
            ASSERT_EQ(counter->GetTimeRemaining(), 12);
        } else {
            On<UponFinalInhallerPlaced>("InhalerErrand");   // inactive: not found
            FindInactive("InhalerErrand")->GetComponent<UponFinalInhallerPlaced>()->TrainCounter = Ref<GameObject>();
        }
        Log::Clear();
        Activate("InhalerErrand");
        SCOPED_TRACE(c.withCountdown ? "12 s left on the countdown" : "no countdown");
        if (c.withCountdown) {
            // The message is matched as plain text only. The wait itself is measured by the runs
            // below: no target at 16.9 s, the table at 17.1 s.
            EXPECT_TRUE(log.Contains("Will Start After 5 seconds of train completion i.e 125"));
            Run(c.setsOff - 0.1f);
            EXPECT_NE(Target(), Find("Table"));
            Run(0.2f);
        } else {
            EXPECT_TRUE(log.Contains("Start Inhaller immediately"));
        }
        EXPECT_EQ(Target(), Find("Table"));
        EXPECT_TRUE(Find("Harmless"));
    }
}

TEST_F(Errands, TheInhalerTimelineEndsWithTheFinalKeyOnTheClownsBody) {
    Build();
    auto* errand = FindInactive("InhalerErrand")->GetComponent<UponFinalInhallerPlaced>();
    errand->TrainCounter = Ref<GameObject>();
    Activate("InhalerErrand");
    GameObject* clown = &ai->gameObject();
    float arrival = -1;
    // Steps one frame at a time, for at most 750 frames or 15 s, and stops at the first frame with
    // Performed set. The runs that follow therefore count from the arrival, however long the walk
    // took.
    for (int i = 0; i < 50 * 15 && arrival < 0; ++i) {
        Frames(1);
        if (errand->Performed) arrival = Time::time;
    }
    ASSERT_GT(arrival, 0) << log.Dump();
    auto* anim = clown->GetComponent<Animator>();
    // Each step is checked on both sides of its time. The runs add up to 2.9 and 3.1 s, then 4.0
    // and 4.2, 13.0 and 13.2, and 28.0 and 28.2, so changing one run shifts all the later checks.
    Run(2.9f);
    EXPECT_FALSE(anim->GetBool("TakingPoisonedInhaller"));
    Run(0.2f);
    EXPECT_TRUE(anim->GetBool("TakingPoisonedInhaller")) << "3 s: it takes the inhaler";
    Run(0.9f);
    EXPECT_FALSE(Find("ClownEnemy/InHand"));
    Run(0.2f);
    EXPECT_TRUE(Find("ClownEnemy/InHand")) << "4 s: the inhaler in its hand";
    EXPECT_FALSE(Find("inhalerEnesthetic")) << "and no longer on the table";
    Run(8.8f);
    EXPECT_FALSE(ai->DeathAudioSource);
    Run(0.2f);
    ASSERT_TRUE(ai->DeathAudioSource) << "13 s: the death sound";
    EXPECT_TRUE(ai->DeathAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(ai->DeathAudioSource->spatialBlend, 1);
    Run(14.8f);
    EXPECT_FALSE(Find("ClownEnemy/Key"));
    Run(0.2f);
    // Looking the key up by its path below the clown also proves that it is still the clown's
    // child.
    GameObject* key = Find("ClownEnemy/Key");
    ASSERT_TRUE(key) << "28 s: the final key, still on the body";
    EXPECT_FALSE(Find("ClownEnemy/Dummy"));
    EXPECT_EQ(clown->GetComponent<Rigidbody>(), nullptr);
    // A later arrival is ignored.
    errand->OnTriggerEnter(clown->GetComponent<Collider>());
    EXPECT_FALSE(errand->IsInvoking("TakeInhallerWithDelay"));
    EXPECT_FALSE(ai->isAllowedPlayerFollowAttack) << "harmless for the rest of the day";
}

TEST_F(Errands, ANewDaysClownTakesTheInhalerIfTheFirstWentBeforeTheKeyAppeared) {
    Build();
    auto* errand = FindInactive("InhalerErrand")->GetComponent<UponFinalInhallerPlaced>();
    errand->TrainCounter = Ref<GameObject>();
    Activate("InhalerErrand");
    // The walk takes about 4.5 s, so at 15 s the timeline is some 10 s old: the arrival has been
    // performed, but the key at 28 s has not appeared.
    Run(15);
    ASSERT_TRUE(errand->Performed);
    ScaryClownAI* fresh = NewDaysClown();   // the player died: a new day, a new clown
    Frames(2);
    EXPECT_EQ(fresh->MoveToGO.get(), Find("Table"));
    // Up to 15 s for the new clown's walk from the origin, then 28.5 s to pass the key's mark at
    // 28 s.
    Run(15 + 28.5f);
    EXPECT_TRUE(Find("ClownEnemy/Key")) << "the key is not lost with the first clown: " << log.Dump();
}

TEST_F(Errands, FootprintsStayUntilTheDurationAfterTheLastLeverAndTheFinalLeverOpensTheCage) {
    Build();
    GameObject* handler = engine->CreateObject("Levers");
    std::vector<MeshRenderer*> steps;
    RefList<GameObject> objects;
    for (int i = 0; i < 3; ++i) {
        GameObject* s = engine->CreateObject("Step" + std::to_string(i));
        steps.push_back(s->AddComponent<MeshRenderer>());
        objects.emplace_back(s);
    }
    GameObject* cageObject = engine->CreateObject("Cage");
    auto* cage = cageObject->AddComponent<NVX_Drawer>();
    // Starts locked, so that Open at the end can only be the final lever's doing.
    cage->TypeOfSafe = SafeMode::Locked;
    cage->animationTime = 0.3f;
    auto* levers = handler->AddComponent<Liverhandler>();
    levers->AllFootSteps = objects;
    levers->FootStepsOnDuration = 5;
    levers->CageDoor = cage;
    // The fields are filled in before this first frame, in which the handler hides the footprints.
    Frames(1);
    for (auto* r : steps) EXPECT_FALSE(r->enabled()) << "hidden before the first frame";
    levers->OnLeverTurnOn();
    Run(3);
    levers->OnLeverTurnOn();
    // Now 7.9 s after the first lever but 4.9 s after the second. A duration of 5 s counted from
    // the first lever would have hidden the steps already.
    Run(4.9f);
    for (auto* r : steps) EXPECT_TRUE(r->enabled()) << "still seen 4.9 s after the second lever";
    Run(0.2f);
    for (auto* r : steps) EXPECT_FALSE(r->enabled());
    levers->FinalLiverTurnOn();
    // Longer than the cage's animationTime of 0.3 s, so the door has finished opening.
    Run(0.5f);
    EXPECT_EQ(cage->TypeOfSafe, SafeMode::Open);
    EXPECT_TRUE(cage->IsOpen());
}

}  // namespace
