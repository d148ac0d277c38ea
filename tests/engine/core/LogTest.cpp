/*
 * Checks that a live LogCapture records the lines logged after it starts, with level and formatted
 * text, keeps them off standard error until it is destroyed, and does not stop an open log file
 * from receiving them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "tests/engine/core/TempDir.h"

using namespace eng;

TEST(LogCapture, StartsCleanAndRecordsLevelsAndTexts) {
    Log::Info("said before the capture");
    LogCapture cap;
    EXPECT_FALSE(cap.Contains("said before"));
    Log::Info("door {} opened", 3);
    Log::Warning("battery low");
    Log::Error("clown missing");
    Log::Error("clown missing again");
    ASSERT_EQ(cap.Lines().size(), 4u);
    EXPECT_EQ(cap.Lines()[0].text, "door 3 opened");
    EXPECT_EQ(cap.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(cap.Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(cap.Errors(), 2);
    // Count looks for the text inside lines, so "clown missing" is also found in "clown missing
    // again" and gives 2.
    EXPECT_EQ(cap.Count("clown missing"), 2);
    EXPECT_TRUE(cap.Contains("battery"));
    EXPECT_FALSE(cap.Contains("Battery"));
    EXPECT_EQ(cap.Dump(), "door 3 opened\nWarning: battery low\nError: clown missing\nError: clown missing again\n");
}

TEST(LogCapture, SilencesStandardErrorOnlyWhileItLives) {
    // With the echo variable set, captured lines would reach standard error too, and the check
    // that "quiet line" is absent would fail.
    if (std::getenv("CLOWNHOUSE_LOG_ECHO")) GTEST_SKIP() << "echo forced on";
    testing::internal::CaptureStderr();
    {
        LogCapture cap;
        Log::Info("quiet line");
    }
    Log::Info("loud line");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("quiet line"), std::string::npos);
    EXPECT_NE(err.find("loud line"), std::string::npos);
}

TEST(LogFile, LinesGoToTheFileWithTheirLevel) {
    testutil::TempDir dir;
    LogCapture cap;
    Log::OpenFile(dir / "game.log");
    Log::Info("first");
    Log::Error("second");
    Log::CloseFile();
    Log::Info("not in the file");
    EXPECT_EQ(dir.Read("game.log"), "first\nError: second\n");
}
