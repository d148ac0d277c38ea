/*
 * Follows two held characters from the moment they are freed until they leave. The captive fixture
 * builds one whose freeing starts a talk; when the talk is over, an escape chooser is refreshed
 * and a scripted run-off begins. The chooser defined here records how often it was asked and what
 * it saw. The last test bakes a floor into a nav mesh and follows a prisoner who is detached from
 * his cell, talks and then walks to an exit point. Waits are split just before and just after each
 * deadline.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/services/Flythrough.h"
#include "game/puzzles/EscapeVariant.h"
#include "game/puzzles/FreeJin.h"
#include "game/puzzles/JinAI.h"
#include "game/puzzles/PrisonerAI.h"

using namespace eng;

// An escape chooser as the ending's would be: it reads the variant when asked to refresh.
class SideTestChooser : public Behaviour, public EscapeVariantChooser {
    ENG_CLASS(SideTestChooser, Behaviour)
public:
    int refreshed = 0;
    bool withCaptive = false;
    // Reads the variant inside the call, so a test can tell whether it was already set when the
    // refresh arrived.
    void RefreshLeaveSequence() override {
        ++refreshed;
        withCaptive = JinAI::EscapeWithCaptive();
    }
};
ENG_REGISTER(SideTestChooser)
void SideTestChooser::Bind(ClassBuilder<SideTestChooser>&) {}

namespace {

constexpr float kDt = 0.015625f;

// Builds a controller with one state and the given parameters. The text is spliced between two
// YAML headings, so each entry needs its two-space indent and a closing newline. A parse failure
// is reported with EXPECT, because ASSERT cannot be used in a function that returns a value.
std::shared_ptr<AnimatorController> Controller(const char* params) {
    std::string error;
    auto c = AnimatorController::Parse(std::string("parameters:\n") + params + "states:\n  - name: Idle\n", "side", "side.yaml", error);
    EXPECT_TRUE(c) << error;
    return c;
}

struct SideCharacters : ::testing::Test {
    LogCapture log;
    Engine engine;
    void Run(float s) { engine.RunFrames(int(s / kDt + 0.5f), kDt); }
};

// The pointers own nothing; the engine holds the objects that SetUp creates.
struct Captive : SideCharacters {
    JinAI* jin = nullptr;
    Animator* anim = nullptr;
    SideTestChooser* chooser = nullptr;
    Flythrough* runAway = nullptr;
    GameObject* hint = nullptr;
    void SetUp() override {
        GameObject* g = engine.CreateObject("Jin");
        anim = g->AddComponent<Animator>();
        anim->SetController(Controller("  - {name: Droped, type: bool}\n  - {name: FreeFromDroped, type: bool}\n"));
        jin = g->AddComponent<JinAI>();
        jin->TalkDuration = 4;
        chooser = engine.CreateObject("ExitSequence")->AddComponent<SideTestChooser>();
        // Passed as a plain Behaviour, so whether it is a chooser has to be found out when it is
        // used.
        jin->ExitSequence = Ref<Behaviour>(chooser);
        runAway = engine.CreateObject("RunAway")->AddComponent<Flythrough>();
        runAway->points.push_back(engine.CreateObject("Door")->AddComponent<FlythroughPoint>());
        runAway->points.back()->holdTime = 5;
        jin->RunAway = runAway;
        hint = engine.CreateObject("Thanks");
        // Starts hidden so that being freed visibly switches it on.
        hint->SetActive(false);
        jin->OnFreeObj = {Ref<GameObject>(hint)};
        // Gives the components their first frame; the tests rely on it, for instance when they
        // expect Droped to be set already.
        engine.Frame(kDt);
    }
};

TEST_F(Captive, TheVariantIsChosenWhenTheTalkEndsNotWhenHeIsFreed) {
    EXPECT_TRUE(anim->GetBool("Droped"));
    // The variant is read through the class and not an instance, so this also requires that a
    // freeing in an earlier test does not carry over.
    EXPECT_FALSE(JinAI::EscapeWithCaptive());
    jin->FreeJin();
    EXPECT_TRUE(jin->IsFree());
    EXPECT_TRUE(JinAI::EscapeWithCaptive());
    EXPECT_TRUE(anim->GetBool("FreeFromDroped"));
    EXPECT_TRUE(hint->activeSelf());
    // 250 frames, about 3.91 s of the four-second talk. The 13 frames that follow bring it to 4.11
    // s, so the end of the talk falls between the two groups of checks.
    Run(3.9f);
    EXPECT_EQ(chooser->refreshed, 0) << "during the talk the escape keeps its earlier variant";
    EXPECT_FALSE(runAway->IsPlaying());
    Run(0.2f);
    EXPECT_EQ(chooser->refreshed, 1);
    EXPECT_TRUE(chooser->withCaptive);
    EXPECT_FALSE(anim->GetBool("Droped"));
    EXPECT_FALSE(anim->GetBool("FreeFromDroped"));
    EXPECT_EQ(runAway->state, FlythroughState::Started) << "the run-off starts without a re-initialisation";
}

TEST_F(Captive, AZeroTalkRunsOffAtOnceAndASecondFreeingRepeats) {
    jin->TalkDuration = 0;
    jin->FreeJin();
    engine.Frame(kDt);
    EXPECT_EQ(chooser->refreshed, 1);
    // Hidden again, so that the second call has something to show. The refresh count then rises to
    // 2, which means being free already does not stop a repeat.
    hint->SetActive(false);
    jin->FreeJin();
    EXPECT_TRUE(hint->activeSelf());
    engine.Frame(kDt);
    EXPECT_EQ(chooser->refreshed, 2);
    EXPECT_TRUE(jin->isJinFree);
}

TEST_F(Captive, FreeJinFreesOnItsFirstFrameAndToldWithoutACaptive) {
    GameObject* freer = engine.CreateObject("Freer");
    freer->SetActive(false);
    freer->AddComponent<FreeJin>()->AI = jin;
    // A frame passes while the freer is inactive, to show that the freeing waits for activation.
    engine.Frame(kDt);
    EXPECT_FALSE(jin->isJinFree);
    freer->SetActive(true);
    engine.Frame(kDt);
    EXPECT_TRUE(jin->isJinFree);
    engine.CreateObject("Lonely")->AddComponent<FreeJin>();
    engine.Frame(kDt);
    EXPECT_EQ(log.Count("FreeJin Lonely: no captive (AI) to free"), 1);
}

TEST_F(Captive, AChooserWithoutTheInterfaceGetsTheMessage) {
    // A Flythrough is a Behaviour but no EscapeVariantChooser. The log line proves that the
    // refresh was then sent by name and that nobody took it.
    jin->ExitSequence = Ref<Behaviour>(engine.CreateObject("Plain")->AddComponent<Flythrough>());
    jin->TalkDuration = 0;
    jin->FreeJin();
    engine.Frame(kDt);
    EXPECT_EQ(log.Count("SendMessage RefreshLeaveSequence has no receiver!"), 1);
}

TEST_F(SideCharacters, ThePrisonerStaysHeldUntilFreedThenWalksToWhereTheExitWas) {
    GameObject* floor = engine.CreateObject("Floor");
    // The box is one unit high, so its top lies at y = 0, where the characters stand. It must
    // exist before the nav mesh is built.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {30, 1, 30};
    ASSERT_TRUE(NavMesh::Build());
    GameObject* cell = engine.CreateObject("Cell");
    cell->transform().SetPosition({-5, 0, 0});
    GameObject* p = engine.CreateObject("Prisoner", cell);
    p->transform().SetLocalPosition({1, 0, 0});
    auto* anim = p->AddComponent<Animator>();
    anim->SetController(Controller("  - {name: Free, type: bool}\n  - {name: DoneTalking, type: bool}\n  - {name: Speed, type: float}\n"));
    // Switched on here so that its being off after the talk is a real change.
    anim->applyRootMotion = true;
    auto* agent = p->AddComponent<NavAgent>();
    auto* prisoner = p->AddComponent<PrisonerAI>();
    prisoner->TalkTime = 2;
    GameObject* exit = engine.CreateObject("Exit");
    exit->transform().SetPosition({6, 0, 0});
    prisoner->ExitPoint = exit;
    engine.Frame(kDt);
    EXPECT_FALSE(agent->enabled());
    // Moving the cell by -1 carries the prisoner from world x = -4 to -5, his local offset of 1
    // unchanged.
    cell->transform().SetPosition({-6, 0, 0});
    Run(1);
    EXPECT_NEAR(p->transform().position().x, -5, 1e-4f) << "held: he moves with his cell";

    prisoner->Free();
    EXPECT_EQ(p->transform().parentObject(), nullptr);
    // The parent is gone but the world position is kept; keeping the local offset instead would
    // put him at x = 1.
    EXPECT_NEAR(p->transform().position().x, -5, 1e-4f) << "freed where he stood";
    EXPECT_TRUE(anim->GetBool("Free"));
    // 1.91 s of the two-second talk; the next run takes it to 2.11 s.
    Run(1.9f);
    EXPECT_FALSE(agent->enabled());
    Run(0.2f);
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(anim->GetBool("DoneTalking"));
    EXPECT_FALSE(anim->applyRootMotion);
    exit->transform().SetPosition({6, 0, 8});   // moved after the talk: he keeps his way
    Run(1);
    EXPECT_GT(anim->GetFloat("Speed"), 0.1f);
    // The way from x = -5 to 6 is 11 units, covered in about nine seconds, so he has to average
    // roughly 1.2 units a second.
    Run(8);
    // Multiplying by (1, 0, 1) drops the height. The exit now stands at z = 8, so ending near z =
    // 0 proves that the destination was taken once.
    EXPECT_NEAR(glm::distance(p->transform().position() * Vec3(1, 0, 1), Vec3(6, 0, 0)), 0, 0.3f);
}

}  // namespace
