// The on-screen controls that `--touch` puts over the game: fingers on the template's stick,
// look pad and buttons drive the virtual axes and buttons.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 30;

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Reset();
        std::string error;
        auto t = std::static_pointer_cast<Template>(Assets::Load(Template::kAssetKind, "TouchControls", error));
        ASSERT_TRUE(t) << error;
        engine.Instantiate(*t);
        engine.Frame(kDt);
    }
    void TearDown() override { Prefs::Reset(); }
    void Finger(int id, Vec2 p, bool down) {
        Input::Script().Touch(id, p, down);
        engine.Frame(kDt);
    }
    LogCapture log;
    Engine engine;
};

TEST_F(TouchControlsTest, TheTemplateLoadsCleanly) { EXPECT_EQ(log.Errors(), 0) << log.Dump(); }

TEST_F(TouchControlsTest, ButtonsHoldTheirVirtualButtons) {
    // Screen pixels from the bottom left of the 1280 x 720 headless screen.
    struct Case {
        const char* button;
        Vec2 at;
    } cases[] = {{"WeaponShoot", {1180, 100}}, {"Interact", {1190, 250}}, {"WeaponAim", {1030, 60}},
                 {"PauseMenu", {1230, 670}}, {"Flashlight", {1050, 670}}, {"Inventary", {1140, 670}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Finger(1, c.at, true);
        EXPECT_TRUE(Input::GetButton(c.button));
        Finger(1, c.at, false);
        EXPECT_FALSE(Input::GetButton(c.button));
    }
}

TEST_F(TouchControlsTest, StickMovesAndLookPadTurns) {
    Finger(1, {190, 190}, true);
    Finger(1, {190 + 40, 190 + 80}, true);   // beyond the radius upward: full forward
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 40 / std::sqrt(40.f * 40 + 80 * 80), 0.02f);
    EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.85f);
    // A second finger turns the view on the look pad while the first still walks.
    Finger(2, {800, 400}, true);
    Finger(2, {830, 400}, true);
    EXPECT_GT(Input::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.85f);
    Finger(1, {230, 270}, false);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

}  // namespace
