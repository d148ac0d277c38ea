#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/services/Flythrough.h"

using namespace eng;

// Records the calls the flythrough makes, as "start P1", "end P0", at the game time they come.
class FlyTestRecorder : public FlythroughTrigger {
    ENG_CLASS(FlyTestRecorder, FlythroughTrigger)
public:
    static inline std::vector<std::string> calls;
    static inline std::vector<float> times;
    // Optional reaction inside the call: "pause", "stop" or "restart" the flythrough.
    std::string react;
    Ref<Flythrough> glide;
    void OnStart(FlythroughPoint* p) override { Note("start " + p->gameObject().name()); }
    void OnEnd(FlythroughPoint* p) override { Note("end " + p->gameObject().name()); }
    void Note(std::string s) {
        calls.push_back(std::move(s));
        times.push_back(Time::time);
        if (Flythrough* f = glide.get()) {
            if (react == "pause") f->Pause();
            if (react == "stop") f->Stop();
            if (react == "restart") { react.clear(); f->StartWithoutInit(); }
        }
    }
};
ENG_REGISTER(FlyTestRecorder)
void FlyTestRecorder::Bind(ClassBuilder<FlyTestRecorder>&) {}

namespace {

constexpr float kDt = 0.015625f;

struct FlythroughFixture : ::testing::Test {
    LogCapture log;
    Engine engine;
    GameObject* camera = nullptr;
    Flythrough* fly = nullptr;
    std::vector<FlythroughPoint*> points;

    void SetUp() override {
        FlyTestRecorder::calls.clear();
        FlyTestRecorder::times.clear();
        camera = engine.CreateObject("CutsceneCamera");
        fly = engine.CreateObject("Opening")->AddComponent<Flythrough>();
        fly->target = camera;
        // Three points 4 units apart along X, each 1 s of travel to the next, no hold.
        for (int i = 0; i < 3; ++i) {
            GameObject* g = engine.CreateObject("P" + std::to_string(i));
            g->transform().SetPosition({4.0f * float(i), 1, 0});
            g->transform().SetEulerAngles({0, 90.0f * float(i), 0});
            auto* p = g->AddComponent<FlythroughPoint>();
            p->travelTime = 1;
            g->AddComponent<FlyTestRecorder>()->glide = fly;
            points.push_back(p);
            fly->points.push_back(p);
        }
    }
    void Run(float seconds) { engine.RunFrames(int(seconds / kDt + 0.5f), kDt); }
};

TEST_F(FlythroughFixture, CallsEveryPointInOrderAndEndsStopped) {
    fly->StartFlythrough();
    EXPECT_EQ(fly->state, FlythroughState::Initialising);
    EXPECT_TRUE(FlyTestRecorder::calls.empty()) << "the first point is reached in the next frame";
    engine.Frame(kDt);
    EXPECT_EQ(fly->state, FlythroughState::Started);
    ASSERT_EQ(FlyTestRecorder::calls, std::vector<std::string>{"start P0"}) << "a trigger at the first point fires at start";
    EXPECT_NEAR(glm::distance(camera->transform().position(), Vec3(0, 1, 0)), 0, 1e-5f);
    Run(0.5f);
    const Vec3 half = camera->transform().position();
    EXPECT_NEAR(half.x, 2, 0.05f) << "eased: halfway in time is halfway along for the symmetric curve";
    EXPECT_GT(half.x, 0.1f);
    Run(2);
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
    std::vector<std::string> want{"start P0", "end P0", "start P1", "end P1", "start P2", "end P2"};
    EXPECT_EQ(FlyTestRecorder::calls, want);
    EXPECT_NEAR(glm::distance(camera->transform().position(), Vec3(8, 1, 0)), 0, 1e-4f);
    EXPECT_LT(math::Angle(camera->transform().rotation(), math::Euler(0, 180, 0)), 0.01f);
}

TEST_F(FlythroughFixture, PauseResumeAndStopInEveryState) {
    // Stopped: pause and resume change nothing; stop stays stopped.
    fly->Pause();
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
    fly->Resume();
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
    fly->Stop();
    EXPECT_EQ(fly->state, FlythroughState::Stopped);

    // Initialising: a pause holds it before the first point; the resume goes on initialising.
    fly->StartFlythrough();
    fly->Pause();
    EXPECT_EQ(fly->state, FlythroughState::Paused);
    Run(1);
    EXPECT_TRUE(FlyTestRecorder::calls.empty());
    fly->Resume();
    EXPECT_EQ(fly->state, FlythroughState::Initialising);
    engine.Frame(kDt);
    EXPECT_EQ(fly->state, FlythroughState::Started);

    // Started: paused, the camera holds still; resumed, it goes on from there.
    Run(0.5f);
    fly->Pause();
    const Vec3 held = camera->transform().position();
    Run(3);
    EXPECT_EQ(fly->state, FlythroughState::Paused);
    EXPECT_EQ(camera->transform().position(), held);
    fly->Pause();
    EXPECT_EQ(fly->state, FlythroughState::Paused) << "a second pause is still paused";
    fly->Resume();
    EXPECT_EQ(fly->state, FlythroughState::Started);
    fly->Resume();
    EXPECT_EQ(fly->state, FlythroughState::Started) << "a resume while running changes nothing";

    // Stop from started and from paused: no end calls, the camera stays where it was.
    fly->Stop();
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
    const size_t before = FlyTestRecorder::calls.size();
    Run(3);
    EXPECT_EQ(FlyTestRecorder::calls.size(), before);
    fly->StartFlythrough();
    engine.Frame(kDt);
    fly->Pause();
    fly->Stop();
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
    fly->Resume();
    EXPECT_EQ(fly->state, FlythroughState::Stopped) << "a stopped flythrough does not resume";
}

TEST_F(FlythroughFixture, TriggersMayControlTheFlythroughInsideTheirCalls) {
    // Reaching P1 pauses it: P1's start is the last call, and nothing moves afterwards.
    points[1]->gameObject().GetComponent<FlyTestRecorder>()->react = "pause";
    fly->StartFlythrough();
    Run(1.5f);
    EXPECT_EQ(fly->state, FlythroughState::Paused);
    EXPECT_EQ(FlyTestRecorder::calls.back(), "start P1");
    EXPECT_EQ(fly->currentPoint, 1);
    // Reaching P1 stops it there: no end call for P1 follows.
    FlyTestRecorder::calls.clear();
    points[1]->gameObject().GetComponent<FlyTestRecorder>()->react = "stop";
    fly->StartWithoutInit();
    Run(3);
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
    EXPECT_EQ(FlyTestRecorder::calls, (std::vector<std::string>{"start P0", "end P0", "start P1"}));
    // The last point restarts it once: the whole run comes twice.
    FlyTestRecorder::calls.clear();
    points[1]->gameObject().GetComponent<FlyTestRecorder>()->react.clear();
    points[2]->gameObject().GetComponent<FlyTestRecorder>()->react = "restart";
    fly->StartWithoutInit();
    Run(5);
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
    EXPECT_EQ(std::count(FlyTestRecorder::calls.begin(), FlyTestRecorder::calls.end(), "start P0"), 2);
}

TEST_F(FlythroughFixture, HoldsAndLongFramesKeepTheOrderOfCalls) {
    points[1]->holdTime = 2;
    fly->StartWithoutInit();
    EXPECT_EQ(fly->state, FlythroughState::Started) << "no initialising frame without a re-initialisation";
    engine.Frame(0.3f);   // one long frame passes P1's arrival only
    Run(1);
    EXPECT_EQ(FlyTestRecorder::calls, (std::vector<std::string>{"start P0", "end P0", "start P1"}));
    Run(1.8f);
    EXPECT_EQ(FlyTestRecorder::calls.back(), "end P1") << "left after its hold";
    EXPECT_NEAR(FlyTestRecorder::times.back(), 1 + 2, 0.05f);
}

TEST_F(FlythroughFixture, BadPointsAreToldAndSkipped) {
    fly->points.clear();
    fly->StartFlythrough();
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
    EXPECT_EQ(log.Count("Flythrough Opening has no points of interest; it stays stopped"), 1);
    fly->StartWithoutInit();
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
    engine.Frame(kDt);

    // A missing point is left out with a warning; the rest still play.
    fly->points = {points[0], Ref<FlythroughPoint>(), points[2]};
    fly->StartFlythrough();
    EXPECT_EQ(log.Count("Flythrough Opening: point 1 is missing and is left out"), 1);
    Run(3);
    EXPECT_EQ(FlyTestRecorder::calls, (std::vector<std::string>{"start P0", "end P0", "start P2", "end P2"}));
    // A point destroyed while it plays does not crash it.
    FlyTestRecorder::calls.clear();
    fly->points = {points[0], points[1], points[2]};
    fly->StartFlythrough();
    engine.Frame(kDt);
    Destroy(&points[1]->gameObject());
    Run(3);
    EXPECT_EQ(fly->state, FlythroughState::Stopped);
}

TEST_F(FlythroughFixture, ActivatesItsCameraOnlyWhilePlaying) {
    fly->activateTarget = true;
    camera->SetActive(false);
    int finished = 0;
    fly->onFinished.AddListener([&] { ++finished; });
    fly->StartWithoutInit();
    EXPECT_TRUE(camera->activeSelf());
    Run(3);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(finished, 1);
}

}  // namespace
