/*
 * Builds bare objects with the kit components under test, feeds them scripted input and fixed
 * frames through a real engine, and checks the fields, angles and active flags that result. A test
 * sets its input or flags first and then runs frames, in which the behaviours react to them. The
 * examine, pause and inventory flags and the time scale are static and outlive a test's engine, so
 * the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_RaycastManager.h"
#include "game/kit/NVX_Clock.h"
#include "game/kit/NVX_DigitalCamera.h"
#include "game/kit/NVX_ExamineRotation.h"
#include "game/kit/NVX_Leaning.h"
#include "game/kit/NVX_PauseManager.h"
#include "game/kit/NVX_PowerControl.h"
#include "game/kit/NVX_Stamina.h"
#include "game/kit/NVX_SwitchableLamp.h"

using namespace eng;

namespace {

// A power of two, so a float holds it exactly and 64 steps add up to one second without rounding
// drift.
constexpr float kDt = 1 / 64.0f;

struct InteractionKit : ::testing::Test {
    LogCapture log;
    Engine engine;
    // Runs before the engine member is destroyed. Without it a test that stops while paused would
    // leave the next one at a time scale of 0.01.
    void TearDown() override {
        Input::Script().Reset();
        NVX_RaycastManager::ExaminingObject = false;
        NVX_PauseManager::GamePaused = false;
        NVX_InventoryManager::inventoryOpen = false;
        Time::timeScale = 1;
    }
    // Adding a half rounds to the nearest frame instead of cutting off: Run(3) gives int(192.5),
    // so 192 frames.
    void Run(float s) { engine.RunFrames(int(s / kDt + 0.5f), kDt); }
    // Brings an angle reported in 0 to 360 into -180 to 180, so that leans to either side differ
    // in sign: 350 becomes -10.
    static float Roll(const GameObject* g) {
        float z = g->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(InteractionKit, LeaningGoesRightWhenBothKeysAreHeldAndFreezesWhileTheViewIsTaken) {
    GameObject* head = engine.CreateObject("Head");
    head->AddComponent<NVX_Leaning>();
    Input::Script().Key(KeyCode::X, true);
    Input::Script().Key(KeyCode::Z, true);
    Run(3);
    EXPECT_NEAR(Roll(head), -10, 0.05f);
    Input::Script().Key(KeyCode::X, false);
    Run(3);
    EXPECT_NEAR(Roll(head), 10, 0.05f);
    // Set in the same gap between frames as the release of Z, so the lean gets no frame in which
    // to ease back.
    NVX_RaycastManager::ExaminingObject = true;
    Input::Script().Key(KeyCode::Z, false);
    Run(1);
    EXPECT_NEAR(Roll(head), 10, 0.05f) << "frozen, not easing back";
    EXPECT_FALSE(head->GetComponent<NVX_Leaning>()->canLean);
    NVX_RaycastManager::ExaminingObject = false;
    Run(3);
    EXPECT_NEAR(Roll(head), 0, 0.05f);
}

TEST_F(InteractionKit, TheClockRunsFromItsStartTimeAndWrapsAtMidnight) {
    auto* clock = engine.CreateObject("Clock")->AddComponent<NVX_Clock>();
    clock->startHour = 23;
    clock->startMinute = 58;
    clock->timeSpeed = 60;   // a minute a second
    engine.Frame(kDt);
    EXPECT_EQ(clock->GetTimeText(), "23:58");
    // Three seconds at 60 are 180 clock seconds: 23:58 plus three minutes passes midnight and
    // reads 00:01.
    Run(3);
    EXPECT_EQ(clock->currentTime, "00:01");
}

TEST_F(InteractionKit, ALampThatNeedsPowerLightsOnlyWithIt) {
    auto* power = engine.CreateObject("Power")->AddComponent<NVX_PowerControl>();
    GameObject* lampObject = engine.CreateObject("Lamp");
    auto* bulb = engine.CreateObject("Bulb", lampObject)->AddComponent<Light>();
    auto* lamp = lampObject->AddComponent<NVX_SwitchableLamp>();
    lamp->lamps = {bulb};
    lamp->needPower = true;
    lamp->powerControl = power;
    // The request comes before the power and is not repeated: the lamp has to remember it and
    // light once isPowered is set.
    lamp->SwitchOn();
    engine.Frame(kDt);
    EXPECT_FALSE(lamp->hasPower);
    EXPECT_FALSE(bulb->enabled());
    power->isPowered = true;
    engine.Frame(kDt);
    EXPECT_TRUE(bulb->enabled());
    lamp->SwitchOff();
    EXPECT_FALSE(bulb->enabled());
}

TEST_F(InteractionKit, TheDigitalCameraWorksOnlyOnceFoundAndShowsItsOverlayWhenOn) {
    GameObject* overlay = engine.CreateObject("CameraGUI");
    auto* camera = engine.CreateObject("Player")->AddComponent<NVX_DigitalCamera>();
    camera->CameraGUI = overlay;
    engine.Frame(kDt);
    EXPECT_FALSE(overlay->activeSelf());
    camera->SwitchCamera();
    EXPECT_FALSE(camera->usingCamera) << "not picked up yet";
    camera->HasCamera = true;
    camera->SwitchCamera();
    engine.Frame(kDt);
    EXPECT_TRUE(overlay->activeSelf());
    camera->HideOverlays();
    engine.Frame(kDt);
    EXPECT_FALSE(overlay->activeSelf());
    camera->ShowOverlays();
    Input::Script().Wheel(2);
    engine.Frame(kDt);
    EXPECT_GT(camera->zoom, 0);
    camera->canZoom = false;
    const float z = camera->zoom;
    Input::Script().Wheel(2);
    engine.Frame(kDt);
    EXPECT_EQ(camera->zoom, z);
}

TEST_F(InteractionKit, PauseMenuHaltsPlayAndResumesIt) {
    GameObject* panel = engine.CreateObject("PausePanel");
    auto* pause = engine.CreateObject("PauseMenu")->AddComponent<NVX_PauseManager>();
    pause->PausePanel = panel;
    engine.Frame(kDt);
    EXPECT_FALSE(panel->activeSelf());
    Input::Script().Tap("PauseMenu");
    engine.Frame(kDt);
    EXPECT_TRUE(NVX_PauseManager::GamePaused);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    engine.Frame(kDt);
    Input::Script().Tap("PauseMenu");
    engine.Frame(kDt);
    EXPECT_FALSE(NVX_PauseManager::GamePaused);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(InteractionKit, TheExamineRotationTurnsItsTargetWithTheLookInput) {
    auto* turn = engine.CreateObject("Camera")->AddComponent<NVX_ExamineRotation>();
    GameObject* box = engine.CreateObject("Box");
    box->transform().SetPosition({0, 0, 1});
    Input::Script().SetAxis("Mouse X", 1);
    engine.Frame(kDt);
    EXPECT_EQ(box->transform().rotation(), Quat(1, 0, 0, 0)) << "no target, nothing turns";
    turn->target = box;
    engine.Frame(kDt);
    // One frame with Mouse X at 1 turns the box by -10 degrees, which euler angles report as 350.
    EXPECT_NEAR(box->transform().eulerAngles().y, 350, 0.01f);
    EXPECT_EQ(box->transform().position(), Vec3(0, 0, 1)) << "it turns in place";
}

TEST_F(InteractionKit, StaminaDoesNotRecoverWhileBusy) {
    auto* stamina = engine.CreateObject("Player")->AddComponent<NVX_Stamina>();
    stamina->stamina = 50;
    stamina->SetBusy(true);
    Run(1);
    EXPECT_EQ(stamina->stamina, 50);
    stamina->SetBusy(false);
    Run(1);
    // Recovery runs at 10 points a second, so 50 becomes 60; the second spent busy is not made up
    // for.
    EXPECT_NEAR(stamina->stamina, 60, 0.01f);
}

}  // namespace
