#pragma once
// What one camera can see, worked out once a frame before any backend draws: the meshes inside
// its view volume (and its culling mask), the lights whose reach touches the view, the few of
// those lights that reach each mesh, and the spot light whose shadow map it uses with the
// casters inside that light's cone. Software GL pays for every vertex and every light on every
// pixel, so nothing is handed on that cannot show. See docs/performance.md.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace eng {

struct CameraView;
struct LightDraw;
struct SceneDrawList;

struct Frustum {
    glm::vec4 planes[6];   // inward normals, xyz·p + w >= 0 inside
    static Frustum FromMatrix(const glm::mat4& viewProj);
    bool Touches(Vec3 lo, Vec3 hi) const;   // a box in world space
    bool Touches(Vec3 centre, float radius) const;
};

// Whether two boxes share some volume (touching faces do not).
bool BoxesOverlap(Vec3 aLo, Vec3 aHi, Vec3 bLo, Vec3 bHi);

// Where a transformed box lands in world space, as a box again.
void WorldBounds(const glm::mat4& model, Vec3 lo, Vec3 hi, Vec3& outLo, Vec3& outHi);

// The view and projection of a spot light's shadow map.
glm::mat4 SpotLightMatrix(const LightDraw& l);

// Fills the view's visible meshes, lights and shadow caster list from the scene's lists. With
// rooms in the scene, only the rooms seen through portals from the camera's room (or, for a
// camera in no room, from the outside) are drawn, and for a camera in a room a light in a room
// reaches only its room and those next to it (the held flashlight: every room in view).
void CullView(CameraView& view, const SceneDrawList& scene);

}  // namespace eng
