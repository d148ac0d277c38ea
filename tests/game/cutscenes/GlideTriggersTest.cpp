/*
 * Drives the glide triggers by hand: each test hangs a trigger on an object, calls OnStart or
 * OnEnd with a bare FlythroughPoint and looks at what changed in the scene. One test runs a real
 * Flythrough as well, since its trigger pauses, resumes and restarts one. Time moves only when a
 * test runs frames, so a delay is checked by looking shortly before and shortly after it is due.
 * Misconfigured triggers are judged by the lines they leave in the captured log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Engine.h"
#include "engine/services/Flythrough.h"
#include "game/cutscenes/GlideEnable.h"
#include "game/cutscenes/GlideEvent.h"
#include "game/cutscenes/GlideLookState.h"
#include "game/cutscenes/GlideOpenDoorTriger.h"
#include "game/cutscenes/GlideStartGameplay.h"
#include "game/cutscenes/GlideTurnChainSaw.h"
#include "game/cutscenes/TriggerControlGlideAfter.h"
#include "game/enemy/ChainSaw.h"
#include "game/inventory/NVX_NormalDoor.h"

using namespace eng;

// Counts the configured calls it gets.
class GlideTestTarget : public Behaviour {
    ENG_CLASS(GlideTestTarget, Behaviour)
public:
    int rung = 0;
    void Ring() { ++rung; }
};
// GlideEvent's configured call finds its target by class and op name, so the class has to be
// registered and Ring bound under the same strings the event test uses.
ENG_REGISTER(GlideTestTarget)
void GlideTestTarget::Bind(ClassBuilder<GlideTestTarget>& c) { c.op("Ring", &GlideTestTarget::Ring); }

namespace {

// A 64th of a second, which a float holds exactly, so adding up frames brings no rounding drift
// near a delay's end.
constexpr float kDt = 0.015625f;

struct Glide : ::testing::Test {
    // Declared before the engine, so it is destroyed after it and also captures what the engine
    // logs while being built and torn down. A new fixture per test starts the counts at zero.
    LogCapture log;
    Engine engine;
    FlythroughPoint* poi = nullptr;
    void SetUp() override { poi = engine.CreateObject("Poi")->AddComponent<FlythroughPoint>(); }
    // Rounds to the nearest whole frame: 1.9 s is 121.6 frames, so 122 are run, or 1.906 s.
    void Run(float s) { engine.RunFrames(int(s / kDt + 0.5f), kDt); }
    template <class T> T* Make(const char* name) { return engine.CreateObject(name)->AddComponent<T>(); }
};

TEST_F(Glide, EnableActsAtBothCallsAtOnceOrAfterItsDelay) {
    auto* t = Make<GlideEnable>("Enabler");
    EXPECT_TRUE(t->m_triggerAtStart && t->m_triggerAtEnd) << "every trigger asks for both calls";
    GameObject* door = engine.CreateObject("Hidden");
    door->SetActive(false);
    t->ToEnable = {Ref<GameObject>(door)};
    t->OnStart(poi);
    EXPECT_TRUE(door->activeSelf());
    // Hidden again, or the end call would have nothing to show.
    door->SetActive(false);
    t->OnEnd(poi);
    EXPECT_TRUE(door->activeSelf()) << "the end call activates again";

    door->SetActive(false);
    t->Delay = 2;
    t->OnStart(poi);
    t->OnEnd(poi);
    // 122 frames end at 1.906 s, and the 13 after them at 2.109 s, so the two checks stand on
    // either side of the two-second delay.
    Run(1.9f);
    EXPECT_FALSE(door->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(door->activeSelf());
}

TEST_F(Glide, ACallWithoutItsPointIsToldAndDoesNothing) {
    auto* t = Make<GlideEnable>("Enabler");
    GameObject* hidden = engine.CreateObject("Hidden");
    hidden->SetActive(false);
    t->ToEnable = {Ref<GameObject>(hidden)};
    t->OnStart(nullptr);
    t->OnEnd(nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(log.Count("Poi was not supplied on Enabler - exiting"), 2);
    // Through the reflection as a configured event would call it, without an argument.
    std::string error;
    t->GetClass().FindOp("OnStart")->Call(t, Value(), error);
    EXPECT_EQ(log.Count("Poi was not supplied on Enabler - exiting"), 3) << error;
}

TEST_F(Glide, ControlAfterPlaysResumesOrRestartsItsFlythrough) {
    auto* fly = Make<Flythrough>("Glide");
    GameObject* camera = engine.CreateObject("Camera");
    fly->target = camera;
    for (int i = 0; i < 2; ++i) {
        GameObject* g = engine.CreateObject("P" + std::to_string(i));
        // The points lie at x 0 and 10, so the camera's x tells how far along the glide is.
        g->transform().SetPosition({10.0f * float(i), 0, 0});
        fly->points.push_back(g->AddComponent<FlythroughPoint>());
        fly->points.back()->travelTime = 10;
    }
    auto* t = Make<TriggerControlGlideAfter>("Control");
    t->m_glide = fly;

    // Reached while paused: resumed a second later.
    fly->StartWithoutInit();
    Run(2);
    fly->Pause();
    t->OnStart(poi);
    // 58 frames, 0.906 s, and then 13 more, 1.109 s: still paused before the second is up, running
    // after it.
    Run(0.9f);
    EXPECT_EQ(fly->state, FlythroughState::Paused);
    Run(0.2f);
    EXPECT_EQ(fly->state, FlythroughState::Started);
    // Reached while running: started again from the beginning a second later.
    Run(1);
    // Taken about three seconds into the glide. The restart below has had only about a tenth of a
    // second to move, so its x must be smaller.
    const float before = camera->transform().position().x;
    t->OnStart(poi);
    Run(1.1f);
    EXPECT_LT(camera->transform().position().x, before) << "back at the first point";
    EXPECT_EQ(fly->currentPoint, 0);
    // m_triggerAtEnd false: leaving the point does nothing.
    t->m_triggerAtEnd = false;
    t->m_actionOnStart = TriggerControlGlideAfter::GlideAction::Stop;
    t->OnEnd(poi);
    // Longer than the one-second wait, so an action merely put off would have shown by now.
    Run(2);
    EXPECT_TRUE(fly->IsPlaying());
    // Without a flythrough: a warning and nothing.
    t->m_glide = Ref<Flythrough>();
    t->OnStart(poi);
    EXPECT_EQ(log.Count("Glide was not supplied on Control - exiting"), 1);
    // The log line alone would not show a delayed call left pending on the empty reference.
    EXPECT_FALSE(t->IsInvoking("Perform"));
}

TEST_F(Glide, LookStateWithANegativeDurationKeepsItsValue) {
    std::string error;
    auto controller = AnimatorController::Parse(
        "parameters:\n  - {name: LookLeft, type: bool}\nstates:\n  - name: Idle\n", "look", "look.yaml", error);
    ASSERT_TRUE(controller) << error;
    auto* anim = engine.CreateObject("Jin")->AddComponent<Animator>();
    anim->SetController(controller);
    auto* t = Make<GlideLookState>("Look");
    t->Anim = anim;
    for (float duration : {3.0f, -1.0f}) {
        // Cleared each round, so the true read after OnStart is the trigger's doing.
        anim->SetBool("LookLeft", false);
        t->Duration = duration;
        t->OnStart(poi);
        EXPECT_TRUE(anim->GetBool("LookLeft"));
        // 205 frames, 3.203 s: past the three-second duration, whose value must have dropped back,
        // while the negative one still holds.
        Run(3.2f);
        EXPECT_EQ(anim->GetBool("LookLeft"), duration < 0) << duration;
    }
}

TEST_F(Glide, TurnChainSawStartsOnlyAHiddenSaw) {
    GameObject* saw = engine.CreateObject("Chainsaw");
    auto* cs = saw->AddComponent<ChainSaw>();
    auto* t = Make<GlideTurnChainSaw>("Saw");
    t->ChainSaw = saw;
    engine.Frame(kDt);
    t->OnStart(poi);
    EXPECT_EQ(log.Count("Turning On"), 0) << "already out: On is not called again";
    saw->SetActive(false);
    t->OnStart(poi);
    // No frame runs between the call and these checks: showing the saw and turning it on both
    // happen inside OnStart.
    EXPECT_TRUE(saw->activeSelf());
    EXPECT_TRUE(cs->isOn);
    EXPECT_EQ(log.Count("Turning On"), 1);
}

TEST_F(Glide, OpenDoorTogglesUnlessAskedToLeaveAnOpenDoor) {
    auto* door = Make<NVX_NormalDoor>("Door");
    // Short against the half-second runs below, so each swing is over before IsOpen is read.
    door->animationTime = 0.1f;
    engine.Frame(kDt);
    door->PerformAction();
    Run(0.5f);
    ASSERT_TRUE(door->IsOpen());
    auto* t = Make<GlideOpenDoorTriger>("Opener");
    t->Door = door;
    t->CheckAlreadyOpen = true;
    t->OnStart(poi);
    Run(0.5f);
    EXPECT_TRUE(door->IsOpen());
    t->CheckAlreadyOpen = false;
    t->OnStart(poi);
    Run(0.5f);
    EXPECT_FALSE(door->IsOpen()) << "it toggles: an open door closes";
    t->Door = Ref<NVX_NormalDoor>();
    t->OnStart(poi);
    EXPECT_EQ(log.Count("GlideOpenDoorTriger Opener: no Door to open"), 1);
}

TEST_F(Glide, EventInvokesItsConfiguredCallsAtBothPoints) {
    auto* target = Make<GlideTestTarget>("Bell");
    auto* t = Make<GlideEvent>("Ev");
    // Object, class name, op name and an empty argument, as Ring takes none.
    t->Event.calls.push_back({Ref<GameObject>(&target->gameObject()), "GlideTestTarget", "Ring", {}});
    t->OnStart(poi);
    t->OnEnd(poi);
    EXPECT_EQ(target->rung, 2);
}

TEST_F(Glide, StartGameplayWithoutAControllerIsTold) {
    auto* t = Make<GlideStartGameplay>("Starter");
    t->OnStart(poi);
    EXPECT_EQ(log.Count("GlideStartGameplay Starter: no Controller"), 1);
}

}  // namespace
