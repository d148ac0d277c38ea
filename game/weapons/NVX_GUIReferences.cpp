/*
 * Registers the HUD holder and binds its references by name, so that they can be filled in from
 * scene data; there is no behaviour here beyond that binding.
 */
#include "game/weapons/NVX_GUIReferences.h"

using namespace eng;

ENG_REGISTER(NVX_GUIReferences)
void NVX_GUIReferences::Bind(ClassBuilder<NVX_GUIReferences>& c) {
    using R = NVX_GUIReferences;
    c.field("CameraGUI", &R::CameraGUI)
        .field("DigitalCameraZoomLine", &R::DigitalCameraZoomLine)
        .field("BrokenDigitalCameraGUI", &R::BrokenDigitalCameraGUI)
        .field("DigitalCameraNightVisionLife", &R::DigitalCameraNightVisionLife)
        .field("HealthIconAnimation", &R::HealthIconAnimation)
        .field("HealthIndicator", &R::HealthIndicator)
        .field("Crosshair", &R::Crosshair);
}
