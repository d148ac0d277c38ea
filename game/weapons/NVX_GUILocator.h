#pragma once
// A UI marker kept over an interactive object while the player is near it: hidden beyond
// DistanceToShow and while an object is examined, fainter the closer the target, clamped to the
// screen. It removes itself once its target is gone.
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

class NVX_InteractObject;

class NVX_GUILocator : public eng::Behaviour {
    ENG_CLASS(NVX_GUILocator, eng::Behaviour)
public:
    eng::Ref<eng::RectTransform> myRectTransform;
    eng::Ref<eng::Camera> mainCamera;
    eng::Color alpha{0, 0, 0, 0};
    eng::Ref<NVX_InteractObject> currentTarget;
    bool clampToScreen = true;
    float threshold = 10;
    eng::Vec3 offset{0};
    float DistanceToShow = 4;
    float distance = 0;
    eng::Vec2 clampBorderSize{0, 0};

    void Awake() override;
    void Update() override;
};
