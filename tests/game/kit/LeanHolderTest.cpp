// The lean's own holder in every player template.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/kit/NVX_Leaning.h"
#include "engine/render/Camera.h"

using namespace eng;

namespace {

// The camera's vertical look writes the camera's roll every frame, so a lean on the camera never
// got past one frame's step. Each player template leans on a holder of its own: a held lean
// reaches the configured angle.
TEST(LeanHolder, AHeldLeanReachesItsAngleInEveryPlayerTemplate) {
    for (const char* name : {"InventoryPlayer", "PlaygroundPlayer"}) {
        LogCapture log;
        Engine engine;
        auto t = Assets::Get<Template>(name);
        ASSERT_TRUE(t) << name << log.Dump();
        GameObject* player = engine.Instantiate(*t);
        ASSERT_TRUE(player);
        auto* lean = player->GetComponentInChildren<NVX_Leaning>(true);
        ASSERT_TRUE(lean) << name;
        Camera* cam = nullptr;
        for (Camera* c : player->GetComponentsInChildren<Camera>(true)) cam = c;
        ASSERT_TRUE(cam) << name;
        engine.RunFrames(10, 1 / 60.f);
        Input::Script().Key(KeyCode::X, true);
        engine.RunFrames(180, 1 / 60.f);
        const Vec3 right = cam->transform().right();
        const float roll = std::asin(std::clamp(-right.y, -1.0f, 1.0f)) * 180.0f / float(M_PI);
        EXPECT_NEAR(std::abs(roll), lean->angle, 0.3f) << name << ": the view rolls the full lean";
        EXPECT_TRUE(lean->isLeaning);
        Input::Script().Key(KeyCode::X, false);
        engine.RunFrames(180, 1 / 60.f);
        EXPECT_NEAR(cam->transform().right().y, 0, 0.01f) << name << ": and back when let go";
    }
}

}  // namespace
