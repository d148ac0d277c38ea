/*
 * Drives a tutorial manager through its steps in fixed 1/60 s frames and checks which hints,
 * controls and completion objects are visible at each moment. A step's hint comes up after its
 * delay, a report of completion takes it down and starts the next step's delay, and reporting the
 * last step removes the manager and its UI. Tests make these reports by hand or let
 * TutorialInputStep components derive them from scripted input. The final test covers the choice
 * between keyboard and touch layouts separately.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchJoystick.h"
#include "engine/scene/Engine.h"
#include "game/daycycle/TutorialHint.h"
#include "game/daycycle/TutorialInputStep.h"
#include "game/daycycle/TutotialManager.h"

using namespace eng;

namespace {

// Three steps with delays 2, 0 and 1 s under one UI parent; the second step has neither a
// control nor a completion object.
struct Tutorial : ::testing::Test {
    LogCapture log;
    Engine engine;
    TutotialManager* tutorial = nullptr;
    GameObject *ui = nullptr, *hint[3]{}, *control[3]{}, *done[3]{};

    void SetUp() override {
        ui = engine.CreateObject("TutorialUI");
        ui->SetActive(false);
        const float delays[] = {2, 0, 1};
        GameObject* holder = engine.CreateObject("Tutorial");
        // Kept inactive while the steps are filled in, so that the manager first comes alive in
        // Begin with its whole list in place. Tests may still change steps or add reporters before
        // that.
        holder->SetActive(false);
        tutorial = holder->AddComponent<TutotialManager>();
        tutorial->TutorialUIParent = ui;
        for (int i = 0; i < 3; ++i) {
            hint[i] = engine.CreateObject("Hint" + std::to_string(i), ui);
            TutorialHelp step;
            step.HelpGO = hint[i];
            step.Delay = delays[i];
            if (i != 1) {
                control[i] = engine.CreateObject("Control" + std::to_string(i));
                done[i] = engine.CreateObject("Done" + std::to_string(i), ui);
                step.ControlGO = control[i];
                step.GoOnCompletion = done[i];
            }
            tutorial->Tutorial.push_back(step);
        }
    }
    void Begin() {
        tutorial->gameObject().SetActive(true);
        engine.Frame(1 / 60.f);
    }
    // Adding 0.5 rounds to the nearest frame count, so a product that lands just under a whole
    // number does not lose a frame: 1.9 s gives 114 frames.
    void Run(float s) { engine.RunFrames(int(s * 60 + 0.5f), 1 / 60.f); }
    // Which hints are up, as a string ("1.." = the first only).
    std::string Hints() {
        std::string s;
        // Looks at the whole hierarchy, so a hint under a hidden UI parent counts as down even if
        // its own flag is set.
        for (GameObject* h : hint) s += h->activeInHierarchy() ? '1' : '.';
        return s;
    }
    // Searches the scene instead of using the tutorial pointer, which must not be followed once
    // the manager has been destroyed.
    bool Gone() { return !engine.scene().FindObjectOfType<TutotialManager>(); }
};

TEST_F(Tutorial, HintsComeAfterTheirDelaysOneAtATime) {
    Begin();
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_FALSE(control[0]->activeSelf()) << "controls wait for their hint";
    EXPECT_FALSE(control[2]->activeSelf());
    EXPECT_EQ(Hints(), "...");
    Run(1.9f);
    EXPECT_EQ(Hints(), "...");
    // 1.9 s and then 2.05 s bracket the first delay of 2 s from both sides.
    Run(0.15f);
    EXPECT_EQ(Hints(), "1..");
    EXPECT_TRUE(control[0]->activeSelf());
    EXPECT_TRUE(tutorial->Showing(0));

    // Taking the hint down and showing the completion object happen within the call; the next hint
    // needs a frame even when its delay is 0.
    tutorial->TutorialHelpDidCompleted(0);
    EXPECT_EQ(Hints(), "...");
    EXPECT_TRUE(done[0]->activeSelf());
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Hints(), ".1.") << "no delay for the second";

    tutorial->TutorialHelpDidCompleted(1);
    Run(0.9f);
    EXPECT_EQ(Hints(), "...");
    EXPECT_FALSE(control[2]->activeSelf());
    Run(0.15f);
    EXPECT_EQ(Hints(), "..1");
    EXPECT_TRUE(control[2]->activeSelf());

    tutorial->TutorialHelpDidCompleted(2);
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(Gone());
    // The hints and completion objects are children of this parent and go with it, while the
    // controls stand outside it and stay visible.
    EXPECT_FALSE(engine.scene().Find("TutorialUI"));
    EXPECT_TRUE(control[0]->activeSelf() && control[2]->activeSelf());
    EXPECT_TRUE(log.Contains("Tutorial done"));
}

TEST_F(Tutorial, TheLastStepReportedEarlyEndsTheTutorialAtOnce) {
    Begin();
    Run(0.5f);   // the first hint is still waiting for its delay
    // The last index ends the tutorial even though step 0 is still current, unlike other reports
    // that do not match the current step.
    tutorial->TutorialHelpDidCompleted(2);
    EXPECT_TRUE(control[0]->activeSelf() && control[2]->activeSelf()) << "every control shows";
    Run(3);      // the pending first hint never comes: the manager is gone
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(engine.scene().Find("TutorialUI"));
    EXPECT_FALSE(engine.scene().Find("Hint0"));
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(Tutorial, ReportsOfOtherStepsAreIgnored) {
    Begin();
    Run(2.1f);
    tutorial->TutorialHelpDidCompleted(0);
    engine.Frame(1 / 60.f);
    ASSERT_EQ(Hints(), ".1.");
    // None of these may move the current index or end the tutorial: 0 is already done, and -1 and
    // 7 lie outside the three steps.
    for (int stale : {0, 0, -1, 7}) tutorial->TutorialHelpDidCompleted(stale);   // the first again, and nonsense
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Hints(), ".1.");
    EXPECT_EQ(tutorial->CurrentHelpToShowShownIndex, 1);
    EXPECT_FALSE(Gone());
}

// A step done before its hint came must not bring the next hint early through the first
// hint's call still pending.
TEST_F(Tutorial, AStepDoneBeforeItsHintKeepsTheNextStepsDelay) {
    // Step 0 is reported at 1 s, so the second hint is due at 2.5 s. The check at 2.2 s lies past
    // the 2 s at which the first hint's call was due, and the one at 2.6 s past the proper time.
    tutorial->Tutorial[1].Delay = 1.5f;
    Begin();
    Run(1);
    tutorial->TutorialHelpDidCompleted(0);   // at 1 s; its hint was due at 2 s
    Run(1.2f);
    EXPECT_EQ(Hints(), "...") << "the second waits its own 1.5 s";
    Run(0.4f);
    EXPECT_EQ(Hints(), ".1.");
}

// The reporter counts the input only while its step's hint is up, and then only once.
TEST_F(Tutorial, TheInputReporterWaitsForItsHint) {
    auto* flashlight = engine.CreateObject("FlashlightStep")->AddComponent<TutorialInputStep>();
    flashlight->Step = 0;
    flashlight->Buttons = {"Flashlight"};
    auto* walk = engine.CreateObject("WalkStep")->AddComponent<TutorialInputStep>();
    walk->Step = 1;
    walk->Axes = {"Vertical"};
    walk->HoldTime = 0.5f;
    Begin();
    Input::Script().Tap("Flashlight");
    Run(0.5f);
    EXPECT_EQ(tutorial->CurrentHelpToShowShownIndex, 0) << "too early: the hint is not up";
    Run(1.6f);
    // The same tap counts now that the hint is up; the early one was dropped, not kept for later.
    Input::Script().Tap("Flashlight");
    Run(0.1f);
    EXPECT_EQ(Hints(), ".1.");
    Input::Script().SetAxis("Vertical", 1);
    Run(0.3f);
    EXPECT_EQ(Hints(), ".1.") << "walked too briefly";
    // Together with the 0.3 s before, the axis has now been held for 0.6 s, past the HoldTime of
    // 0.5 s. The third hint still waits for its own delay of 1 s, so no hint is up.
    Run(0.3f);
    EXPECT_EQ(Hints(), "...");
    Input::Script().SetAxis("Vertical", 0);
    EXPECT_FALSE(engine.scene().Find("WalkStep")->GetComponent<TutorialInputStep>()) << "reports once, then goes";
}

TEST(TutorialHintTest, TheLayoutFollowsTheControlsInUse) {
    Engine engine;
    for (bool touch : {false, true}) {
        GameObject* hint = engine.CreateObject("Hint");
        hint->SetActive(false);
        GameObject* keys = engine.CreateObject("Keys", hint);
        GameObject* finger = engine.CreateObject("Finger", hint);
        auto* h = hint->AddComponent<TutorialHint>();
        h->Desktop = keys;
        h->Touch = finger;
        GameObject* stick = nullptr;
        if (touch) {
            // The joystick must exist before the hint is activated, because the layout is checked
            // right after activation with no frame in between.
            stick = engine.CreateObject("Stick");
            stick->AddComponent<TouchJoystick>();
        }
        hint->SetActive(true);
        EXPECT_EQ(keys->activeSelf(), !touch);
        EXPECT_EQ(finger->activeSelf(), touch);
        DestroyImmediate(hint);
        if (stick) DestroyImmediate(stick);
    }
}

}  // namespace
