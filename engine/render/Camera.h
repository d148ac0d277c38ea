#pragma once
// A camera: what it sees of the scene and the conversions between world, viewport (0..1 from
// the bottom left) and screen points (pixels from the bottom left, y up), using the Screen size.
// It looks along its transform's forward (+Z); scale is ignored.
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
    ENG_CLASS(Camera, Component)
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60;            // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;                   // cameras draw from low to high depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color clearColor = Color(0.19f, 0.30f, 0.47f, 0);
    Vec4 viewportRect{0, 0, 1, 1};     // x, y, width, height of the screen, 0..1
    int cullingMask = -1;              // layers drawn
    bool orthographic = false;
    float orthographicSize = 5;        // half the view height

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();

    Rect pixelRect() const;
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;   // left-handed, depth -1..1

    Ray ScreenPointToRay(Vec3 screen) const;    // starts on the near plane
    Ray ViewportPointToRay(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;  // z: depth in front of the camera, world units
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const; // z: depth in front of the camera
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

private:
    Vec3 ViewportToLocal(Vec3 viewport) const;   // camera space point at depth viewport.z
};

}  // namespace eng
