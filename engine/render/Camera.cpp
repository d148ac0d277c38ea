/*
 * Computes a camera's view and projection matrices and converts points and rays between world,
 * viewport and screen space. Screen conversions go through viewport space by way of pixelRect, and
 * viewport points reach the world through ViewportToLocal and the transform. WorldToViewportPoint
 * runs the same maths backwards, so a change to the projection must be made in all of these
 * together. Live cameras are found through the shared LiveList.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/LiveList.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace eng {

// Registration lasts exactly as long as the object, so the list that main() and allCameras() read
// holds no destroyed camera.
Camera::Camera() { LiveList<Camera>::Add(this); }
Camera::~Camera() { LiveList<Camera>::Remove(this); }

Camera* Camera::main() {
    auto cams = LiveList<Camera>::Active();
    for (Camera* c : cams)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams[0];
}

std::vector<Camera*> Camera::allCameras() { return LiveList<Camera>::Active(); }

// Position is clamped first, then the size to what is left: x 0.75 with width 0.5 is cut to 0.25,
// which on a 1280 pixel screen gives x 960 and width 320.
Rect Camera::pixelRect() const {
    float x = math::Clamp01(viewportRect.x), y = math::Clamp01(viewportRect.y);
    float w = std::clamp(viewportRect.z, 0.0f, 1.0f - x), h = std::clamp(viewportRect.w, 0.0f, 1.0f - y);
    return {x * float(Screen::width), y * float(Screen::height), w * float(Screen::width), h * float(Screen::height)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rectangle gives 1, so the projection never divides by zero here.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, since equal planes would make the projection
    // divide by zero.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float s = orthographicSize, a = aspect();
        return glm::orthoLH_NO(-s * a, s * a, -s, s, n, f);
    }
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f) * math::kDeg2Rad;
    return glm::perspectiveLH_NO(fov, aspect(), n, f);
}

// Scales -1..1 coordinates by the half view size at depth v.z. With a 60 degree field of view,
// aspect 2 and depth 10, the right edge lies at x = 0.577 * 2 * 10, about 11.5.
Vec3 Camera::ViewportToLocal(Vec3 v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    if (orthographic) return Vec3(nx * orthographicSize * aspect(), ny * orthographicSize, v.z);
    float t = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * math::kDeg2Rad);
    return Vec3(nx * t * aspect() * v.z, ny * t * v.z, v.z);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect r = pixelRect();
    return Vec3(r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect r = pixelRect();
    return Vec3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    return transform().position() + transform().rotation() * ViewportToLocal(v);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vec3 v) const {
    float n = std::max(nearClipPlane, 1e-4f);
    Vec3 onNear = ViewportToLocal(Vec3(v.x, v.y, n));
    Quat rot = transform().rotation();
    Ray ray;
    ray.origin = transform().position() + rot * onNear;
    // Orthographic rays are parallel; perspective rays fan out from the camera position through
    // the near plane point.
    ray.direction = orthographic ? rot * math::Forward() : glm::normalize(rot * onNear);
    return ray;
}

Ray Camera::ScreenPointToRay(Vec3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 local = glm::inverse(transform().rotation()) * (w - transform().position());
    if (orthographic) {
        float hw = orthographicSize * aspect(), hh = orthographicSize;
        return Vec3((local.x / hw + 1) * 0.5f, (local.y / hh + 1) * 0.5f, local.z);
    }
    float t = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * math::kDeg2Rad);
    // Avoids dividing by zero at the camera's plane while keeping the sign. Points behind a
    // perspective camera come out mirrored with a negative z, so callers must check z before using
    // x and y.
    float z = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    return Vec3((local.x / (z * t * aspect()) + 1) * 0.5f, (local.y / (z * t) + 1) * 0.5f, local.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

ENG_REGISTER(Camera)
void Camera::Bind(ClassBuilder<Camera>& c) {
    c.enumeration<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                         {"SolidColor", CameraClearFlags::SolidColor},
                                                         {"Depth", CameraClearFlags::Depth},
                                                         {"Nothing", CameraClearFlags::Nothing}})
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("clearColor", &Camera::clearColor)
        .field("viewportRect", &Camera::viewportRect)
        .field("cullingMask", &Camera::cullingMask)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize);
}

}  // namespace eng
