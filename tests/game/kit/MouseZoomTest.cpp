/*
 * Checks how the zoom eases the camera's field of view between 60 and 30, and who may decide it:
 * the player's aim input, a weapon, or a weapons manager with a gun in hand. Input is scripted and
 * stays held across frames until released, so a test can change the manager's item under a held
 * button and see the zoom follow.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "game/kit/NVX_MouseZoom.h"
#include "game/weapons/NVX_WeaponsManager.h"

using namespace eng;

namespace {

const char* kScene = R"(
objects:
  - name: Player
    components:
      - NVX_MouseZoom: {normal: 60, zoom: 30, smooth: 8}
    children:
      - name: Camera
        tag: MainCamera
        components:
          - Camera: {fieldOfView: 60}
)";

struct MouseZoom : ::testing::Test {
    LogCapture log;
    Engine engine;
    NVX_MouseZoom* zoom = nullptr;
    Camera* cam = nullptr;
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Zoom")) << log.Dump();
        zoom = Find("Player")->GetComponent<NVX_MouseZoom>();
        cam = Find("Player/Camera")->GetComponent<Camera>();
        // One frame lets the components start, so each test begins with a zoom that has already
        // looked for its camera and manager.
        engine.Frame(1 / 60.f);
    }
    void Run(float s) { engine.RunFrames(int(s * 60 + 0.5f), 1 / 60.f); }
};

TEST_F(MouseZoom, HoldingAimEasesTheViewInAndReleasingEasesItBack) {
    Input::Script().Press("WeaponAim");
    Run(0.1f);
    EXPECT_TRUE(zoom->isZoomed);
    EXPECT_LT(cam->fieldOfView, 59);
    EXPECT_GT(cam->fieldOfView, 31);   // eased, not snapped
    Run(1.5f);
    // EXPECT_FLOAT_EQ allows a few rounding steps and no more, so the ease has to land on its
    // target; merely coming ever closer to 30 would not do.
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30);
    Input::Script().Release("WeaponAim");
    Run(1.5f);
    EXPECT_FALSE(zoom->isZoomed);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
}

TEST_F(MouseZoom, WithoutCanZoomThePlayersInputIsIgnored) {
    zoom->canZoom = false;
    Input::Script().Press("WeaponAim");
    Run(1);
    EXPECT_FALSE(zoom->isZoomed);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
}

TEST_F(MouseZoom, AWeaponTakesTheZoomOverAndHandsItBack) {
    // Takes canZoom away from the player and zooms in by itself; WeaponAimOut must follow, or the
    // player's aim input stays ignored.
    zoom->WeaponAimIn();
    EXPECT_FALSE(zoom->canZoom);
    Run(1.5f);   // nothing held, yet zoomed: the weapon decides now
    EXPECT_TRUE(zoom->isZoomed);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30);
    zoom->WeaponAimOut();
    EXPECT_TRUE(zoom->canZoom);
    Run(1.5f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
}

// The manager is bound, never looked for in a quiet frame: one that comes later is bound on the
// day's "GetPlayer", and when it goes the next one is looked for once, at once.
TEST_F(MouseZoom, AGunInHandBlocksThePlayersZoomWhicheverManagerHoldsIt) {
    auto* manager = engine.CreateObject("Weapons")->AddComponent<NVX_WeaponsManager>();
    manager->activeItemType = usableItemType::Shotgun;
    Run(0.1f);   // the manager's own start
    // Sampled once the new objects have started. The next 60 frames must leave the count as it is,
    // though the zoom still has no manager bound.
    const size_t searches = engine.scene().searches();
    Run(1);
    EXPECT_EQ(engine.scene().searches(), searches) << "looked for a manager in quiet frames";
    engine.BroadcastToAll("GetPlayer");
    Input::Script().Press("WeaponAim");
    Run(0.5f);
    EXPECT_FALSE(zoom->isZoomed) << "the day's manager is bound";
    // The button is still down from before: emptying the hand is enough to let the zoom begin,
    // without a new press.
    manager->activeItemType = usableItemType::None;
    Run(0.2f);
    EXPECT_TRUE(zoom->isZoomed);
    Input::Script().Release("WeaponAim");
    Run(0.2f);
    ASSERT_FALSE(zoom->isZoomed);

    // No "GetPlayer" is sent for the successor, so the loss of the bound manager has to set off
    // the search.
    Destroy(&manager->gameObject());
    auto* next = engine.CreateObject("Weapons2")->AddComponent<NVX_WeaponsManager>();
    next->activeItemType = usableItemType::Firegun;
    Run(0.1f);
    Input::Script().Press("WeaponAim");
    Run(0.1f);
    EXPECT_FALSE(zoom->isZoomed) << "the old manager went, so the next one is looked for at once";
    next->activeItemType = usableItemType::None;
    Run(0.2f);
    EXPECT_TRUE(zoom->isZoomed);
}

// Switched off, the zoom hears no "GetPlayer": it binds what came meanwhile as it comes back.
TEST_F(MouseZoom, SwitchedOffItBindsTheManagerAsItComesBack) {
    GameObject* player = Find("Player");
    // Goes inactive before the manager exists and before the broadcast, which leaves coming back
    // as the one chance to bind it.
    player->SetActive(false);
    auto* manager = engine.CreateObject("Weapons")->AddComponent<NVX_WeaponsManager>();
    manager->activeItemType = usableItemType::Shotgun;
    engine.BroadcastToAll("GetPlayer");
    Run(0.5f);
    player->SetActive(true);
    Input::Script().Press("WeaponAim");
    Run(0.5f);
    EXPECT_FALSE(zoom->isZoomed);
    manager->activeItemType = usableItemType::None;
    Run(0.2f);
    EXPECT_TRUE(zoom->isZoomed);
}

}  // namespace
