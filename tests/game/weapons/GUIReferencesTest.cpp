// The HUD's references: the digital camera takes its overlay, zoom line and broken picture from
// them, the interaction ray its crosshair.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/inventory/InteractionFlags.h"
#include "game/kit/NVX_DigitalCamera.h"
#include "game/weapons/NVX_GUIReferences.h"

using namespace eng;

namespace {

// The overlay and the broken picture start inactive, so finding either one active later means the
// camera switched it on. NVX_DigitalCamera is given no GUI fields here, which leaves the HUD's
// references to supply them.
const char* kScene = R"(
objects:
  - name: HUD
    components:
      - NVX_GUIReferences: {CameraGUI: HUD/CameraOverlay, DigitalCameraZoomLine: HUD/ZoomLine, BrokenDigitalCameraGUI: HUD/Broken, Crosshair: HUD/Dot}
    children:
      - name: CameraOverlay
        active: false
      - name: ZoomLine
        components:
          - Slider: {minValue: 0, maxValue: 10}
      - name: Broken
        active: false
      - name: Dot
        components:
          - CanvasGroup: {}
          - Image: {}
  - name: Player
    tag: Player
    components:
      - NVX_DigitalCamera: {HasCamera: true}
)";

TEST(GUIReferences, TheDigitalCameraShowsItsOverlayZoomLineAndBrokenPictureFromThem) {
    // These flags are static and outlive any one engine, so a value left by another test would
    // carry into this one.
    NVX_RaycastManager::ExaminingObject = NVX_RaycastManager::ReadingPaper = NVX_RaycastManager::UsingSecurityCam = false;
    NVX_PauseManager::GamePaused = false;
    NVX_InventoryManager::inventoryOpen = false;
    LogCapture log;
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Refs")) << log.Dump();
    auto* cam = Find("Player")->GetComponent<NVX_DigitalCamera>();
    GameObject* overlay = engine.scene().FindPath("HUD/CameraOverlay", true);
    GameObject* broken = engine.scene().FindPath("HUD/Broken", true);
    auto* line = Find("HUD/ZoomLine")->GetComponent<Slider>();
    // The references are checked after one frame, with the camera still off: the overlay must be
    // found without being shown.
    engine.Frame(1 / 64.f);
    EXPECT_EQ(cam->CameraGUI.get(), overlay) << "the overlay comes from the references";
    EXPECT_FALSE(overlay->activeSelf());
    cam->SwitchCamera();
    // The slider runs from 0 to 10, so a zoom of 0.3 has to read 0.3 * 10 = 3.
    cam->zoom = 0.3f;
    engine.Frame(1 / 64.f);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FLOAT_EQ(line->value(), 3) << "the zoom line follows the zoom";
    EXPECT_FALSE(broken->activeSelf());
    // The zoom was left at 0.3, so the line's fall to 0 in the next frame comes from the breakage
    // and not from a changed input.
    cam->BrokeIt = true;
    engine.Frame(1 / 64.f);
    EXPECT_TRUE(broken->activeSelf()) << "a broken camera shows its picture";
    EXPECT_FALSE(overlay->activeSelf()) << "and switches off";
    EXPECT_FLOAT_EQ(line->value(), 0);
}

}  // namespace
