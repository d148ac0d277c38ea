#pragma once
// The player's digital camera: once found it can be switched on (its overlay shows) and zoomed
// with the wheel. The interaction ray hides the overlay and stops the zoom while the player
// examines, reads or looks through a monitor. The HUD's references (NVX_GUIReferences) give
// the overlay when none is set here, the zoom line that follows the zoom and the picture shown
// once the camera is broken.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

class NVX_DigitalCamera : public eng::Behaviour {
    ENG_CLASS(NVX_DigitalCamera, eng::Behaviour)
public:
    bool HasCamera = false;           // the camera was picked up
    bool usingCamera = false;         // switched on
    bool canZoom = true;
    float zoom = 0;                   // 0 (wide) to 1 (closest)
    float zoomSpeed = 1;              // zoom per unit of the wheel axis
    bool overlaysHidden = false;
    bool BrokeIt = false;             // broken: it switches off and never on again
    eng::Ref<eng::GameObject> CameraGUI;   // the overlay shown while the camera is on

    void SwitchCamera();              // on when off, off when on; nothing without the camera
    void ClearZoom() { zoom = 0; }
    void HideOverlays() { overlaysHidden = true; }
    void ShowOverlays() { overlaysHidden = false; }

    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::Slider> zoomLine_;
    eng::Ref<eng::GameObject> brokenGui_;
};
