/*
 * Projects a target's world position to the screen each update and moves a marker there, with its
 * visibility and opacity taken from the distance and depth found on the way. The target and camera
 * are checked first, because the later steps need both; the image and rectangle are each optional.
 */
#include "game/weapons/NVX_GUILocator.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_InteractObject.h"

using namespace eng;

void NVX_GUILocator::Awake() {
    myRectTransform = GetComponent<RectTransform>();
    mainCamera = Camera::main();
}

void NVX_GUILocator::Update() {
    NVX_InteractObject* target = currentTarget.get();
    if (!target) {
        Destroy(&gameObject());
        return;
    }
    if (!mainCamera) mainCamera = Camera::main();
    Camera* cam = mainCamera.get();
    if (!cam) return;
    const Vec3 at = target->transform().position();
    distance = glm::length(cam->transform().position() - at);
    const Vec3 p = cam->WorldToScreenPoint(at + offset);
    Image* image = GetComponent<Image>();
    if (image) {
        // Only the image is switched, not the object, so Update keeps running and can show the
        // marker again.
        if (distance <= DistanceToShow && !NVX_RaycastManager::ExaminingObject) image->SetEnabled(true);
        else if (distance > DistanceToShow) image->SetEnabled(false);
        Color c = image->color;
        // Opacity is depth over threshold: depth 4 with threshold 10 gives 0.4. A zero threshold
        // means full opacity and avoids the division.
        c.a = threshold != 0 ? p.z / threshold : 1;
        image->color = c;
        alpha = c;
    }
    if (RectTransform* rt = myRectTransform.get()) {
        Vec2 s(p.x, p.y);
        if (clampToScreen) {
            // std::clamp needs low <= high. A border of 300 on a 500 wide screen would give 200 as
            // the upper bound; max raises it to 300.
            s.x = std::clamp(s.x, clampBorderSize.x, std::max(clampBorderSize.x, float(Screen::width) - clampBorderSize.x));
            s.y = std::clamp(s.y, clampBorderSize.y, std::max(clampBorderSize.y, float(Screen::height) - clampBorderSize.y));
        }
        rt->SetScreenPosition(s);
    }
}

ENG_REGISTER(NVX_GUILocator)
void NVX_GUILocator::Bind(ClassBuilder<NVX_GUILocator>& c) {
    c.field("myRectTransform", &NVX_GUILocator::myRectTransform)
        .field("mainCamera", &NVX_GUILocator::mainCamera)
        .field("alpha", &NVX_GUILocator::alpha)
        .field("currentTarget", &NVX_GUILocator::currentTarget)
        .field("clampToScreen", &NVX_GUILocator::clampToScreen)
        .field("threshold", &NVX_GUILocator::threshold)
        .field("offset", &NVX_GUILocator::offset)
        .field("DistanceToShow", &NVX_GUILocator::DistanceToShow)
        .field("distance", &NVX_GUILocator::distance)
        .field("clampBorderSize", &NVX_GUILocator::clampBorderSize);
}
