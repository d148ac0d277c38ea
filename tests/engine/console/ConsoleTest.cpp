/*
 * Feeds short command scripts to a console attached to a small scene, then checks the failure
 * count it returns, the lines it prints, and the preferences and log around it. Each test builds
 * its own engine and console, but the preferences are static state, so they are reset both before
 * and after a test. The failure count adds up over every script a test runs on its console, so an
 * expected result includes failures from earlier scripts.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {
// Hidden starts inactive, so `expect missing Hidden` passes until a script sets its active flag.
const char* kScene = R"(
objects:
  - name: Box
    position: [1, 2, 3]
    components:
      - Spinner: {speed: 45, target: Box/Lid}
    children:
      - name: Lid
        tag: Top
  - name: Hidden
    active: false
)";

struct ConsoleFixture : ::testing::Test {
    LogCapture log;
    Engine engine;
    Console console{engine};
    std::vector<std::string> printed;
    void SetUp() override {
        Prefs::Reset();
        console.output = [this](const std::string& s) { printed.push_back(s); };
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "ConsoleTest"));
    }
    void TearDown() override { Prefs::Reset(); }
    int Run(const std::string& script) {
        std::istringstream in(script);
        return console.Run(in);
    }
};
}  // namespace

TEST_F(ConsoleFixture, TargetsReadAndWriteTransformsFieldsAndHandles) {
    EXPECT_EQ(Run("expect Box.position == (1, 2, 3)\n"
                  "expect Box.position.y == 2\n"
                  "set Box.position.y 5\n"
                  "expect Box.position == (1, 5, 3)\n"
                  "expect Box:Spinner.speed == 45\n"
                  "set Box:Spinner.speed 10.5\n"
                  "expect Box:Spinner.speed > 10\n"
                  "expect Box:Spinner.target == Lid\n"
                  "set Box:Spinner.target none\n"
                  "expect Box:Spinner.target == none\n"
                  "expect exists #Top\n"
                  "expect missing Hidden\n"
                  "set Hidden.active true\n"
                  "expect exists Hidden\n"),
              0);
}

TEST_F(ConsoleFixture, FailuresAreReportedWithTheLineAndTheRunGoesOn) {
    int failures = Run("expect Box:Spinner.speed == 46\n"
                       "set Box:Spinner.speed \"fast\"\n"
                       "get Nobody.position\n"
                       "bogus command\n"
                       "frames -3\n"
                       "echo \"unterminated\n"
                       "expect Box:Spinner.speed == 45\n");
    // The first six lines fail and the seventh passes, which shows that neither an unknown command
    // nor an unclosed quote ends the script.
    EXPECT_EQ(failures, 6);
    ASSERT_GE(printed.size(), 6u);
    EXPECT_EQ(printed[0].rfind("FAILED line 1:", 0), 0u) << printed[0];
    EXPECT_EQ(printed[1].rfind("FAILED line 2:", 0), 0u) << printed[1];
    EXPECT_EQ(Run("expect Box:Spinner.speed == 45\n"), 6);   // the value survived the bad set
}

TEST_F(ConsoleFixture, FramesCallsPrefsAndLogExpectations) {
    // The step 0.015625 is 1/64, exact in binary, so 64 frames add up to one second without
    // rounding and the equality on 45 can hold.
    EXPECT_EQ(Run("run 1 0.015625\n"
                  "expect Box.rotation.y == 45\n"
                  "call Box:Spinner.Reverse\n"
                  "expect Box:Spinner.speed == -45\n"
                  "prefs set Lives int 3\n"
                  "prefs set Name string \"Ann\"\n"
                  "prefs set Volume float 0.5\n"),
              0);
    EXPECT_EQ(Prefs::GetInt("Lives"), 3);
    EXPECT_EQ(Prefs::GetString("Name"), "Ann");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.5f);
    Log::Info("the clown laughs");
    // Only the last line fails: the same text was found two lines earlier, before `log clear`
    // dropped it.
    EXPECT_EQ(Run("expect log \"clown laughs\"\nexpect nolog \"clown cries\"\nlog clear\nexpect log \"clown laughs\"\n"), 1);
}
