// The kit's mouse look as the death look relies on it: the look axes turn the body and pitch the
// camera, the pitch stops at its limits, and nothing turns while input is taken away.
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/kit/NVX_MouseLook.h"
#include "game/kit/NVX_PauseManager.h"
#include "tests/game/enemy/EnemyWorld.h"

using namespace eng;

namespace {

struct MouseLook : enemytest::World {
    Transform* body = nullptr;
    Transform* view = nullptr;

    void SetUp() override {
        World::SetUp();
        Load(R"(
  - name: Body
    components:
      - NVX_MouseLook: {axes: MouseX, sensitivityX: 15}
    children:
      - name: View
        rotation: [-20, 0, 0]
        components:
          - NVX_MouseLook: {axes: MouseY, sensitivityY: 10, minimumY: -60, maximumY: 60}
)",
             "{}");
        body = &Find("Body")->transform();
        view = &Find("Body/View")->transform();
        Frames(1);
    }
    void TearDown() override {
        NVX_PauseManager::GamePaused = false;
        World::TearDown();
    }
    static float Signed(float a) { return a > 180 ? a - 360 : a; }
};

TEST_F(MouseLook, TheAxesTurnTheBodyAndPitchTheView) {
    ASSERT_TRUE(Input::Script().SetAxis("Mouse X", 2));
    ASSERT_TRUE(Input::Script().SetAxis("Mouse Y", 1));
    Frames(1);
    EXPECT_NEAR(body->localEulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(Signed(view->localEulerAngles().x), -30, 1e-3f) << "from its own 20 degrees up, 10 more";
    EXPECT_NEAR(view->localEulerAngles().y, 0, 1e-3f) << "the view leaves the yaw to the body";
    Frames(10);
    EXPECT_NEAR(Signed(view->localEulerAngles().x), -60, 1e-3f) << "the pitch stops at its limit";
}

TEST_F(MouseLook, NothingTurnsWhileThePauseHoldsTheInput) {
    NVX_PauseManager::GamePaused = true;
    Input::Script().SetAxis("Mouse X", 2);
    Frames(3);
    EXPECT_NEAR(body->localEulerAngles().y, 0, 1e-3f);
}

}  // namespace
