#pragma once
// The HUD's elements for the behaviours that show or hide them: the interaction ray takes the
// crosshair from here, the digital camera its overlay, zoom line and broken-camera picture.
// A plain holder; the scene fills it in.
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class NVX_GUIReferences : public eng::Behaviour {
    ENG_CLASS(NVX_GUIReferences, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> CameraGUI;
    eng::Ref<eng::Slider> DigitalCameraZoomLine;
    eng::Ref<eng::GameObject> BrokenDigitalCameraGUI;
    eng::Ref<eng::Image> DigitalCameraNightVisionLife;
    eng::Ref<eng::Animator> HealthIconAnimation;
    eng::Ref<eng::GameObject> HealthIndicator;
    eng::Ref<eng::GameObject> Crosshair;
};
