// The links by name that are left, and the lean's own holder in every player template.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/inventory/KitLinks.h"
#include "game/kit/NVX_Leaning.h"
#include "engine/render/Camera.h"

using namespace eng;

namespace {

// Every field the ray still reads by name is carried by the classes it names, and they exist:
// a rename of either would otherwise turn the link silently dead.
TEST(KitLinks, EveryDeclaredNameIsAFieldOfARegisteredClass) {
    ASSERT_FALSE(kit::LinkedFields().empty());
    for (const kit::LinkedField& f : kit::LinkedFields()) {
        ASSERT_FALSE(f.carriers.empty()) << f.field;
        for (std::string_view cls : f.carriers) {
            const ClassInfo* info = Registry::Find(cls);
            ASSERT_TRUE(info) << cls << " is registered nowhere";
            EXPECT_TRUE(info->FindField(f.field)) << cls << " has no field " << f.field;
        }
    }
}

TEST(KitLinks, AnUndeclaredNameIsALoudError) {
    LogCapture log;
    Engine engine;
    GameObject* g = engine.CreateObject("Thing");
    auto* lean = g->AddComponent<NVX_Leaning>();
    Value v;
    EXPECT_FALSE(kit::Read(lean, "angle", v)) << "a field, but not a declared link";
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("\"angle\" is not declared"));
}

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
