#include "engine/render/Visibility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace eng {

namespace {

bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (uint32_t(mask) >> layer & 1u); }

// The squared distance from a point to a box, 0 inside.
float DistanceSq(Vec3 p, Vec3 lo, Vec3 hi) {
    Vec3 d = glm::max(glm::max(lo - p, p - hi), Vec3(0));
    return glm::dot(d, d);
}

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T> void Add(const T& v) { Bytes(&v, sizeof v); }
};

}  // namespace

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major): the planes of the clip volume -w <= x, y, z <= w.
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    for (auto& p : f.planes) {
        float len = glm::length(Vec3(p));
        if (len > 1e-12f) p /= len;
    }
    return f;
}

bool Frustum::Touches(Vec3 lo, Vec3 hi) const {
    for (const auto& p : planes) {
        // The box's corner furthest along the plane's normal.
        Vec3 c(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < 0) return false;
    }
    return true;
}

bool Frustum::Touches(Vec3 c, float r) const {
    for (const auto& p : planes)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
    return true;
}

void WorldBounds(const glm::mat4& model, Vec3 lo, Vec3 hi, Vec3& outLo, Vec3& outHi) {
    Vec3 c = Vec3(model * glm::vec4((lo + hi) * 0.5f, 1));
    Vec3 e = (hi - lo) * 0.5f;
    Vec3 w(0);
    for (int axis = 0; axis < 3; ++axis) w += glm::abs(Vec3(model[axis])) * e[axis];
    outLo = c - w;
    outHi = c + w;
}

glm::mat4 SpotLightMatrix(const LightDraw& l) {
    Vec3 dir = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : Vec3(0, 0, 1);
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    glm::mat4 view = glm::lookAtLH(l.position, l.position + dir, up);
    float fov = glm::radians(std::clamp(l.spotAngle + 6.0f, 2.0f, 170.0f));
    glm::mat4 proj = glm::perspectiveLH_NO(fov, 1.0f, 0.05f, std::max(l.range, 0.1f));
    return proj * view;
}

void CullView(CameraView& view, const SceneDrawList& scene) {
    view.visible.clear();
    view.lights.clear();
    view.shadowCasters.clear();
    view.shadowLight = -1;
    view.shadowKey = 0;
    const Frustum frustum = Frustum::FromMatrix(view.projection * view.view);

    // Lights: directional ones first, then by how near their reach comes to the camera; a light
    // whose reach ends beyond the far plane or the fog's end, or lies outside the view, lights
    // nothing that can be seen.
    struct Scored {
        int index;
        float score;
    };
    std::vector<Scored> lights;
    float reach = view.farClip;
    if (scene.fog && scene.fogMode == FogMode::Linear) reach = std::min(reach, std::max(scene.fogEndDistance, 0.0f));
    for (int i = 0; i < int(scene.lights.size()); ++i) {
        const LightDraw& l = scene.lights[size_t(i)];
        if (!(l.intensity > 0) || (l.color.r <= 0 && l.color.g <= 0 && l.color.b <= 0)) continue;
        if (l.type == LightType::Directional) {
            lights.push_back({i, -1e9f});
            continue;
        }
        float range = std::max(l.range, 0.0f);
        float d = glm::length(l.position - view.position) - range;
        if (!(d <= reach) || !frustum.Touches(l.position, range)) continue;
        lights.push_back({i, d});
    }
    std::stable_sort(lights.begin(), lights.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
    for (const Scored& s : lights) {
        if (view.lights.size() >= 255) break;   // each mesh names its lights in a byte
        view.lights.push_back(s.index);
    }

    if (scene.quality.shadows != ShadowQuality::Disable) {
        for (size_t i = 0; i < view.lights.size(); ++i) {
            const LightDraw& l = scene.lights[size_t(view.lights[i])];
            if (l.type != LightType::Spot || l.shadows == LightShadows::None) continue;
            if (glm::length(l.position - view.position) > std::max(scene.quality.shadowDistance, 0.0f) + l.range) continue;
            view.shadowLight = int(i);
            break;
        }
    }

    for (int i = 0; i < int(scene.meshes.size()); ++i) {
        const MeshDraw& d = scene.meshes[size_t(i)];
        if (!InMask(view.cullingMask, d.layer)) continue;
        if (d.bounded && !frustum.Touches(d.worldMin, d.worldMax)) continue;
        CameraView::Visible v;
        v.mesh = i;
        for (size_t k = 0; k < view.lights.size() && v.lightCount < kMaxLightsPerMesh; ++k) {
            const LightDraw& l = scene.lights[size_t(view.lights[k])];
            bool reaches = l.type == LightType::Directional || !d.bounded ||
                           DistanceSq(l.position, d.worldMin, d.worldMax) <= std::max(l.range, 0.0f) * std::max(l.range, 0.0f);
            if (reaches) v.lights[v.lightCount++] = uint8_t(k);
        }
        view.visible.push_back(v);
    }

    if (view.shadowLight >= 0) {
        const LightDraw& l = scene.lights[size_t(view.lights[size_t(view.shadowLight)])];
        view.shadowViewProj = SpotLightMatrix(l);
        const Frustum cone = Frustum::FromMatrix(view.shadowViewProj);
        Hasher h;
        h.Add(view.shadowViewProj);
        for (int i = 0; i < int(scene.meshes.size()); ++i) {
            const MeshDraw& d = scene.meshes[size_t(i)];
            if (!d.castShadows || !d.mesh || (d.material && d.material->transparent)) continue;
            if (d.bounded && !cone.Touches(d.worldMin, d.worldMax)) continue;
            view.shadowCasters.push_back(i);
            h.Add(d.mesh.get());
            h.Add(d.mesh->vertices.size());
            h.Add(d.mesh->indices.size());
            h.Add(d.model);
        }
        view.shadowKey = h.h | 1;   // never 0, which means no shadow map
    }
}

}  // namespace eng
