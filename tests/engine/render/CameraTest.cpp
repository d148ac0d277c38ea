/*
 * Checks the camera's conversions between world, screen and viewport, its choice of main camera
 * and its depth range, using values worked out by hand or by going there and back. Each test gets
 * a new engine from the fixture, so no camera is left over from another test. No frame is ever
 * run: a pose or field set on a camera must count in the very next call.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    Camera* Make(const char* name, Vec3 pos, Vec3 euler) {
        GameObject* g = engine.CreateObject(name);
        g->transform().SetPosition(pos);
        g->transform().SetEulerAngles(euler);
        return g->AddComponent<Camera>();
    }
    // Declared before the engine, so it is built first and destroyed last and spans the engine's
    // whole life.
    LogCapture log;
    Engine engine;
};

}  // namespace

TEST_F(CameraTest, CentreRayIsTheForwardFromTheNearPlane) {
    for (Vec3 euler : {Vec3(0), Vec3(30, 0, 0), Vec3(-20, 135, 0), Vec3(10, 250, 15)}) {
        Camera* cam = Make("Cam", Vec3(1, 2, 3), euler);
        Ray r = cam->ScreenPointToRay(Vec3(Screen::width / 2.0f, Screen::height / 2.0f, 0));
        Vec3 fwd = cam->transform().forward();
        ExpectNear(r.direction, fwd);
        ExpectNear(r.origin, Vec3(1, 2, 3) + fwd * cam->nearClipPlane);
        // Removed at once, so each orientation is tried with one camera in the scene.
        engine.DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenWorldAndViewportPointsRoundTrip) {
    Camera* cam = Make("Cam", Vec3(0, 1.6f, 0), Vec3(10, 40, 0));
    cam->fieldOfView = 70;
    const Vec3 world[] = {{2, 1, 5}, {-3, 0, 8}, {0.5f, 2.5f, 1.5f}};
    for (Vec3 w : world) {
        Vec3 s = cam->WorldToScreenPoint(w);
        // The screen point's z is the depth along the view axis, not the distance to the camera.
        // ScreenToWorldPoint needs it to find the way back.
        EXPECT_NEAR(s.z, glm::dot(w - cam->transform().position(), cam->transform().forward()), 1e-4f);
        ExpectNear(cam->ScreenToWorldPoint(s), w, 1e-3f);
        Vec3 v = cam->WorldToViewportPoint(w);
        ExpectNear(cam->ViewportToScreenPoint(v), s, 1e-2f);
        Ray r = cam->ScreenPointToRay(s);   // the ray through a point's screen position passes through it
        // With a direction of unit length, the dot product is the distance along the ray to the
        // point nearest w.
        float t = glm::dot(w - r.origin, r.direction);
        ExpectNear(r.GetPoint(t), w, 1e-3f);
    }
    // The top right corner of the viewport at depth 10 lies up and right of the view axis.
    Camera* straight = Make("Straight", Vec3(0), Vec3(0));
    straight->fieldOfView = 90;
    float aspect = float(Screen::width) / float(Screen::height);
    // The field of view is vertical: at 90 degrees the half height at depth 10 is 10 * tan(45) =
    // 10, and the half width is that times the aspect.
    ExpectNear(straight->ViewportToWorldPoint(Vec3(1, 1, 10)), Vec3(10 * aspect, 10, 10));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = Make("A", Vec3(0), Vec3(0));
    Camera* b = Make("B", Vec3(0), Vec3(0));
    EXPECT_EQ(Camera::main(), a);
    b->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    // A disabled camera loses its claim despite the tag, so the choice falls back to the untagged
    // one.
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToTheDepthRange) {
    Camera* cam = Make("Cam", Vec3(0), Vec3(0));
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 50;
    glm::mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    // The unrotated camera looks along +z, so these points lie on the near and far planes.
    // Dividing by w gives depths from -1 to 1.
    glm::vec4 n = vp * glm::vec4(0, 0, 0.5f, 1), f = vp * glm::vec4(0, 0, 50, 1);
    EXPECT_NEAR(n.z / n.w, -1, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1, 1e-4f);
}
