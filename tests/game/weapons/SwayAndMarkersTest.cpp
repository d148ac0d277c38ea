// The small behaviours beside the weapons: the sway of the weapon holder, the inventory item that
// finds its weapon object again every day, and the marker over an interactive object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_InventoryItem.h"
#include "game/weapons/NVX_GUILocator.h"
#include "game/weapons/TiltWeapon.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 64.f;

// The camera stays at the origin looking along z, so the lamp's z is both its distance and its
// depth for the marker.
const char* kScene = R"(
objects:
  - name: Camera
    tag: MainCamera
    components:
      - Camera: {fieldOfView: 60}
    children:
      - name: Sway
        components:
          - TiltWeapon: {}
  - name: ShotgunPickup
    components:
      - NVX_InventoryItem: {}
      - WeaponTargetAssign: {Name: PumpShotgun}
  - name: Canvas
    components:
      - Canvas: {}
    children:
      - name: Marker
        components:
          - RectTransform: {sizeDelta: [20, 20]}
          - Image: {color: [1, 1, 1, 1]}
          - NVX_GUILocator: {currentTarget: Lamp, clampBorderSize: [10, 10]}
  - name: Lamp
    position: [0, 0, 3]
    components:
      - NVX_InteractObject: {}
)";

// Scripted input is shared beyond a single engine, so TearDown resets it; an axis left at 1 would
// otherwise sway the holder in the next test.
struct Beside : ::testing::Test {
    LogCapture log;
    Engine engine;
    void SetUp() override {
        NVX_RaycastManager::ExaminingObject = false;
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Beside")) << log.Dump();
        Frame();
    }
    void TearDown() override { Input::Script().Reset(); }
    void Frame() { engine.Frame(kDt); }
    // Rounds to the nearest whole frame: 0.5 s gives 32.
    void Run(float s) { engine.RunFrames(int(s / kDt + 0.5f), kDt); }
    // Degrees, -180 to 180.
    float Yaw() {
        const float y = math::EulerAngles(Find("Camera/Sway")->transform().localRotation()).y;
        // Wraps the angle so that a small turn to the left reads as a small negative number: 350 +
        // 540 = 890, which leaves 170 after fmod and gives -10. An angle of 10 comes back as 10.
        return std::fmod(y + 540.0f, 360.0f) - 180.0f;
    }
};

TEST_F(Beside, TheSwayLagsBehindATurnAndEasesBackWithoutLookOrWhenOff) {
    Input::Script().SetAxis("Mouse X", 1);
    Run(1);
    const float turned = Yaw();
    EXPECT_LT(turned, -1) << "a turn to the right swings the holder left";
    Input::Script().SetAxis("Mouse X", 0);
    Run(2);
    EXPECT_NEAR(Yaw(), 0, 0.2f) << "no look input: back at rest";
    // Switched off while at rest and then given the same axis value that turned it before, so a
    // yaw near 0 shows that the input is ignored.
    Find("Camera/Sway")->GetComponent<TiltWeapon>()->on = false;
    Input::Script().SetAxis("Mouse X", 1);
    Run(1);
    EXPECT_NEAR(Yaw(), 0, 0.2f) << "switched off, it stays at rest";
}

TEST_F(Beside, AnItemFindsItsWeaponByNameAgainOnEachNewDayNeverInAQuietFrame) {
    auto* item = Find("ShotgunPickup")->GetComponent<NVX_InventoryItem>();
    EXPECT_FALSE(item->WeaponTarget) << "no such object yet";
    GameObject* first = engine.scene().CreateObject("PumpShotgun");
    // The object has existed for 32 frames by the check below, so an item that searched every
    // frame would have found it.
    Run(0.5f);
    EXPECT_FALSE(item->WeaponTarget) << "searched for in a frame where no new day came";
    engine.BroadcastToAll("GetPlayer");   // the day's player has come, his weapons with him
    // Checked with no frame in between: the broadcast itself does the search.
    EXPECT_EQ(item->WeaponTarget.get(), first);
    Destroy(first);   // the day's player goes with his weapons
    // The destroyed object is checked for after a frame, when the item's reference must read as
    // empty rather than keep the old weapon.
    Frame();
    EXPECT_FALSE(item->WeaponTarget);
    GameObject* next = engine.scene().CreateObject("PumpShotgun");
    engine.BroadcastToAll("GetPlayer");
    Frame();
    EXPECT_EQ(item->WeaponTarget.get(), next);
    // Put away through a day (an inactive object hears no "GetPlayer"), shown again after it.
    GameObject* pickup = Find("ShotgunPickup");
    // The item is inactive before its weapon is replaced and misses the broadcast, so becoming
    // active again has to start the search. The target is checked before any frame runs.
    pickup->SetActive(false);
    Destroy(next);
    Frame();
    GameObject* third = engine.scene().CreateObject("PumpShotgun");
    engine.BroadcastToAll("GetPlayer");
    pickup->SetActive(true);
    EXPECT_EQ(item->WeaponTarget.get(), third);
}

TEST_F(Beside, AMarkerShowsNearItsTargetFaintlyAndGoesWithIt) {
    auto* image = Find("Canvas/Marker")->GetComponent<Image>();
    auto* marker = Find("Canvas/Marker")->GetComponent<NVX_GUILocator>();
    Frame();
    EXPECT_TRUE(image->enabled()) << "3 units off";
    EXPECT_NEAR(marker->distance, 3, 1e-3f);
    // The scene gives the image an alpha of 1, so 0.3 can only have been written by the marker.
    EXPECT_NEAR(image->color.a, 0.3f, 1e-3f) << "opacity is depth over the 10-unit threshold";
    Find("Lamp")->transform().SetPosition({0, 0, 6});
    Frame();
    EXPECT_FALSE(image->enabled()) << "beyond 4 units";
    Find("Lamp")->transform().SetPosition({0, 0, 2});
    // The lamp is back in range, but the marker was hidden by distance when the flag went up. This
    // tests that it is kept from reappearing, not that a visible marker is hidden.
    NVX_RaycastManager::ExaminingObject = true;
    Frame();
    EXPECT_FALSE(image->enabled()) << "not shown again while an object is examined";
    NVX_RaycastManager::ExaminingObject = false;
    Frame();
    EXPECT_TRUE(image->enabled());
    Destroy(Find("Lamp"));
    Frame();
    Frame();
    EXPECT_EQ(Find("Canvas/Marker"), nullptr) << "the marker goes with its target";
}

}  // namespace
