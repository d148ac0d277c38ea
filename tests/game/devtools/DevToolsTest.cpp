/*
 * Exercises the developer helpers: the screenshot camera with its keys, zoom and flight, the frame
 * rate line, and the XML save of a player's position. The fixture points the persistent data
 * folder at a temporary one, so preferences and saves are real files that a test can reload,
 * replace or corrupt. Keys go through scripted input and take effect as frames run. The parser for
 * saves is also tested alone, with malformed texts and a round trip.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/GUI.h"
#include "game/devtools/FPSDisplay.h"
#include "game/devtools/ScreenShotScript.h"
#include "game/devtools/UserData.h"
#include "game/devtools/_GameSaveLoad.h"
#include "tests/engine/core/TempDir.h"

using namespace eng;

namespace {

struct DevTools : ::testing::Test {
    LogCapture log;
    testutil::TempDir data;
    std::string oldData;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        oldData = Files::PersistentDataDir();
        Files::SetPersistentDataDir(data.path());
        // Drops values left in memory by earlier tests; the folder must already be switched so
        // that the load after it reads from the temporary one.
        Prefs::Reset();
        Prefs::LoadDefault();   // prefs.xml in the test's data folder
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the preferences and the temporary folder it worked with are
        // still in place. The old folder is restored last, for the tests that follow.
        engine.reset();
        Prefs::Reset();
        Files::SetPersistentDataDir(oldData);
    }
    ScreenShotScript* Camera() {
        auto* s = engine->CreateObject("DevCamera")->AddComponent<ScreenShotScript>();
        // One frame lets the component start and read its saved picture number before the test
        // uses it.
        engine->Frame(1 / 60.f);
        return s;
    }
    // A key pressed in one frame and released in the next: its release is seen once.
    void Press(const char* key) {
        Input::Script().Key(key, true);
        engine->Frame(1 / 60.f);
        Input::Script().Key(key, false);
        engine->Frame(1 / 60.f);
    }
};

TEST_F(DevTools, TheNextScreenshotTakesTheNextNumberAcrossARestart) {
    // The preference holds the number of the last picture taken, so the next one is 8.
    Prefs::SetInt("ImageName", 7);
    ScreenShotScript* cam = Camera();
    EXPECT_EQ(cam->imageName, 7);
    Press("f");
    EXPECT_EQ(Prefs::GetInt("ImageName"), 8);
    EXPECT_TRUE(log.Contains("Image 8.png")) << log.Dump();
    EXPECT_EQ(log.Count("Taking Screen Shot"), 1) << "one release, one picture";
    EXPECT_TRUE(log.Contains("Done Screen Shot Capture"));

    // The program ends and starts again.
    ASSERT_TRUE(Prefs::Save());
    engine.reset();
    // With the memory emptied, the 8 expected below can only come from the file that Save wrote.
    Prefs::Reset();
    ASSERT_TRUE(Prefs::LoadDefault());
    engine = std::make_unique<Engine>();
    cam = Camera();
    EXPECT_EQ(cam->imageName, 8);
    Press("f");
    EXPECT_EQ(Prefs::GetInt("ImageName"), 9);
    EXPECT_TRUE(log.Contains("Image 9.png"));
}

TEST_F(DevTools, TheSequenceTakesAFrameOnceMoreThanItsIntervalHasPassed) {
    ScreenShotScript* cam = Camera();
    Press("i");
    ASSERT_TRUE(cam->TakingScreenShots);
    Log::Clear();
    // The two frames run by Press have already added to the timer, so it is set back to make the
    // frame count below exact.
    cam->CurrentTime = 0;
    // Frames of 1/64 s (exact in binary): five make 0.078 s, six 0.094 s, against 1/12 = 0.083.
    for (int i = 0; i < 5; ++i) engine->Frame(1 / 64.f);
    EXPECT_EQ(log.Count("Taking Screen Shot"), 0);
    engine->Frame(1 / 64.f);
    EXPECT_EQ(log.Count("Taking Screen Shot"), 1);
    EXPECT_FLOAT_EQ(cam->CurrentTime, 6 / 64.f - 1 / 12.f) << "what is over the interval counts toward the next";
    EXPECT_EQ(Time::timeScale, 1) << "the game goes on after the capture";
    // Two seconds of game time at 12 frames per second.
    Log::Clear();
    engine->RunFrames(120, 1 / 60.f);
    // 2 s * 12 = 24. The slack of one covers the time carried over from before and rounding, since
    // five frames of 1/60 s equal the interval of 1/12 s almost exactly.
    EXPECT_NEAR(log.Count("Taking Screen Shot"), 24, 1);
    Press("o");
    // Cleared only after the key press, because its frames may still have taken a picture.
    Log::Clear();
    engine->RunFrames(60, 1 / 60.f);
    EXPECT_EQ(log.Count("Taking Screen Shot"), 0);
    EXPECT_FALSE(cam->TakingScreenShots);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(DevTools, PauseTogglesTheTimeScale) {
    Camera();
    Press("p");
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(log.Contains("Pause"));
    // Frames and key input have to go on at a time scale of 0, or the game could not be resumed.
    Press("p");
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(log.Contains("Resume"));
}

TEST_F(DevTools, AZoomStepAtTheLimitMovesOnlyByTheRoomLeft) {
    ScreenShotScript* cam = Camera();
    cam->MaxZoom = 10;
    cam->ZoomSpeed = 2;
    // The camera moves by the accepted zoom change times ZoomSpeed, and ZoomAmount stays within
    // plus or minus MaxZoom. From 9.5 a wheel step of 1 has room for 0.5 and moves 0.5 * 2 = 1;
    // from -9.75 a step of -3 has room for -0.25 and moves -0.5.
    const struct {
        float before, wheel, after, moved;
    } cases[] = {
        {5, 1, 6, 2}, {9.5f, 1, 10, 1}, {10, 1, 10, 0}, {10, -1, 9, -2}, {-9.75f, -3, -10, -0.5f},
    };
    for (auto& c : cases) {
        cam->transform().SetPosition(Vec3(0));
        cam->ZoomAmount = c.before;
        cam->Zoom(c.wheel);
        EXPECT_FLOAT_EQ(cam->ZoomAmount, c.after) << c.before << " + " << c.wheel;
        EXPECT_NEAR(cam->transform().position().z, c.moved, 1e-5f) << c.before << " + " << c.wheel;
    }
}

TEST_F(DevTools, TheFlyCameraMovesInItsOwnFrameAndKeepsItsPitchInLimits) {
    ScreenShotScript* cam = Camera();
    cam->AllowMovement = true;
    cam->transform().SetLocalEulerAngles(Vec3(0, 90, 0));   // looking along +x
    Input::Script().Key("w", true);
    engine->RunFrames(30, 1 / 60.f);
    Input::Script().Key("w", false);
    // The tolerance of 0.5 leaves room for one frame more or less, which is 20 / 60 = 0.33 units.
    EXPECT_NEAR(cam->transform().position().x, 10, 0.5f) << "20 units a second for half a second";
    EXPECT_NEAR(cam->transform().position().z, 0, 1e-3f);
    Input::Script().SetAxis("Mouse Y", 1);
    engine->RunFrames(20, 1 / 60.f);
    Input::Script().SetAxis("Mouse Y", 0);
    EXPECT_FLOAT_EQ(cam->rotationY, 60);
}

TEST_F(DevTools, TheFrameRateLineSitsAcrossTheTop) {
    auto* fps = engine->CreateObject("Fps")->AddComponent<FPSDisplay>();
    engine->RunFrames(120, 1 / 60.f);
    EXPECT_NEAR(fps->deltaTime, 1 / 60.f, 1e-4f);
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)");
    const Draw2D* label = nullptr;
    for (auto& d : GUI::Record())
        if (d.kind == Draw2D::Kind::Label && d.text == fps->Text()) label = &d;
    ASSERT_TRUE(label);
    // Integer division: both the font size and the height are 14, not 14.4.
    EXPECT_EQ(label->fontSize, 720 / 50);
    EXPECT_EQ(label->rect.height, 720 / 50);
    EXPECT_EQ(label->textColor, Color(0, 0, 0.5f, 1));
    // A frame time of zero must give 0 fps instead of dividing by it.
    EXPECT_EQ(FPSDisplay().Text(), "0.0 ms (0 fps)") << "before any frame";
}

TEST_F(DevTools, TheSaveIsWrittenWholeAndReadBack) {
    GameObject* player = engine->CreateObject("Hero");
    auto* demo = engine->CreateObject("SaveLoad")->AddComponent<_GameSaveLoad>();
    demo->_Player = player;
    engine->Frame(1 / 60.f);
    EXPECT_EQ(demo->Path(), data / "SaveData.xml");
    data.Write("SaveData.xml", std::string(3000, '#'));   // an older, longer file
    player->transform().SetPosition(Vec3(1.5f, 0.25f, -7));
    ASSERT_TRUE(demo->Save());
    EXPECT_TRUE(log.Contains("File written."));
    EXPECT_FALSE(data.Has("SaveData.xml.tmp"));
    const std::string text = data.Read("SaveData.xml");
    // The new save is shorter than the 3000 characters it replaces, so any '#' would be a leftover
    // tail of the old file.
    EXPECT_EQ(text.find('#'), std::string::npos);
    std::string error;
    auto read = UserData::FromXml(text, error);
    ASSERT_TRUE(read) << error;
    // The saved name is "Player" although the object is called Hero, so it does not come from the
    // object. The coordinates are exact in binary and can be compared without a tolerance.
    EXPECT_EQ(read->_iUser, (DemoData{1.5f, 0.25f, -7, "Player"}));

    player->transform().SetPosition(Vec3(0));
    ASSERT_TRUE(demo->Load());
    EXPECT_TRUE(log.Contains("File Read"));
    EXPECT_EQ(player->transform().position(), Vec3(1.5f, 0.25f, -7));
}

TEST_F(DevTools, ACorruptOrMissingSaveIsReportedAndThePlayerStays) {
    GameObject* player = engine->CreateObject("Hero");
    player->transform().SetPosition(Vec3(3, 0, 3));
    auto* demo = engine->CreateObject("SaveLoad")->AddComponent<_GameSaveLoad>();
    demo->_Player = player;
    engine->Frame(1 / 60.f);
    EXPECT_FALSE(demo->Load());
    EXPECT_TRUE(log.Contains("no save there")) << log.Dump();
    // The first text breaks off inside an element. The second is well-formed, but 1e99 exceeds the
    // range of a float (about 3.4e38), so it must be refused as well.
    for (const char* bad : {"<UserData><_iUser><x>1</x><y>", "<UserData><_iUser><x>1e99</x><y>0</y><z>0</z><name>a</name></_iUser></UserData>"}) {
        data.Write("SaveData.xml", bad);
        EXPECT_FALSE(demo->Load());
        EXPECT_EQ(player->transform().position(), Vec3(3, 0, 3));
    }
    EXPECT_EQ(log.Count("is not a save"), 2);
}

TEST(UserDataTest, HostileSavesAreRefusedWithAReason) {
    const std::string ok = "<UserData><_iUser><x>1</x><y>2</y><z>3</z><name>Jo</name></_iUser></UserData>";
    const struct {
        std::string text, reason;
    } cases[] = {
        {"", "XML error"},
        {ok.substr(0, 30), "XML error"},
        {"<!DOCTYPE d [<!ENTITY e \"xx\">]>" + ok, "document type"},
        {"<Save/>", "root element is <Save>"},
        {"<UserData/>", "no <_iUser>"},
        {"<UserData><_iUser><x>1</x><z>3</z><name>a</name></_iUser></UserData>", "no <y>"},
        {"<UserData><_iUser><x>1</x><y>2</y><z>3</z></_iUser></UserData>", "no <name>"},
        {"<UserData><_iUser><x>inf</x><y>2</y><z>3</z><name>a</name></_iUser></UserData>", "not a finite number"},
        {"<UserData><_iUser><x>1</x><y>2</y><z>3</z><name>" + std::string(300, 'n') + "</name></_iUser></UserData>", "longer than"},
        {std::string(UserData::kMaxBytes + 1, ' '), "larger than"},
    };
    // Each text must fail for its own reason, not just fail. The oversized one is all blanks and
    // would otherwise be an XML error, so the size has to be checked before parsing.
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(UserData::FromXml(c.text, error)) << c.text.substr(0, 60);
        EXPECT_NE(error.find(c.reason), std::string::npos) << "\"" << error << "\" for " << c.text.substr(0, 60);
    }
    std::string error;
    auto d = UserData::FromXml(ok, error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->_iUser, (DemoData{1, 2, 3, "Jo"}));
    auto again = UserData::FromXml(d->ToXml(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->_iUser, d->_iUser);
}

}  // namespace
