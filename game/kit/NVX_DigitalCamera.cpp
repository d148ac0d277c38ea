/*
 * Holds the camera's on/off state and zoom and mirrors them onto the HUD. The operations only
 * change flags and the zoom; Update alone turns them into shown or hidden objects, so a change
 * appears at the next Update. Start fetches the HUD objects that Update drives, and any that are
 * absent are skipped.
 */
#include "game/kit/NVX_DigitalCamera.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/inventory/InteractionFlags.h"
#include "game/weapons/NVX_GUIReferences.h"

using namespace eng;

void NVX_DigitalCamera::SwitchCamera() {
    if (!HasCamera || BrokeIt) return;
    usingCamera = !usingCamera;
    if (!usingCamera) zoom = 0;
}

void NVX_DigitalCamera::Start() {
    if (const NVX_GUIReferences* refs = FindObjectOfType<NVX_GUIReferences>()) {
        if (!CameraGUI) CameraGUI = refs->CameraGUI;
        zoomLine_ = refs->DigitalCameraZoomLine;
        brokenGui_ = refs->BrokenDigitalCameraGUI;
    }
}

void NVX_DigitalCamera::Update() {
    // Clearing usingCamera makes this run once per break, since the condition is then false.
    if (BrokeIt && usingCamera) {
        Log::Info("The digital camera broke");
        usingCamera = false;
        zoom = 0;
    }
    if (usingCamera && canZoom && !InteractionBlocksInput())
        zoom = math::Clamp01(zoom + Input::GetAxis("Mouse ScrollWheel") * zoomSpeed);
    if (GameObject* gui = CameraGUI.get()) {
        // Hiding the overlays leaves usingCamera and zoom alone, so the view comes back as it was.
        const bool show = usingCamera && !overlaysHidden;
        if (gui->activeSelf() != show) gui->SetActive(show);
    }
    if (Slider* line = zoomLine_.get()) line->SetNormalizedValue(zoom);
    // Follows BrokeIt rather than usingCamera, because the block above has already switched a
    // broken camera off.
    if (GameObject* broken = brokenGui_.get(); broken && broken->activeSelf() != (BrokeIt && !overlaysHidden))
        broken->SetActive(BrokeIt && !overlaysHidden);
}

ENG_REGISTER(NVX_DigitalCamera)
void NVX_DigitalCamera::Bind(ClassBuilder<NVX_DigitalCamera>& c) {
    c.field("HasCamera", &NVX_DigitalCamera::HasCamera)
        .field("usingCamera", &NVX_DigitalCamera::usingCamera)
        .field("canZoom", &NVX_DigitalCamera::canZoom)
        .field("zoom", &NVX_DigitalCamera::zoom)
        .field("zoomSpeed", &NVX_DigitalCamera::zoomSpeed)
        .field("overlaysHidden", &NVX_DigitalCamera::overlaysHidden)
        .field("BrokeIt", &NVX_DigitalCamera::BrokeIt)
        .field("CameraGUI", &NVX_DigitalCamera::CameraGUI)
        .op("SwitchCamera", &NVX_DigitalCamera::SwitchCamera)
        .op("ClearZoom", &NVX_DigitalCamera::ClearZoom)
        .op("HideOverlays", &NVX_DigitalCamera::HideOverlays)
        .op("ShowOverlays", &NVX_DigitalCamera::ShowOverlays);
}
