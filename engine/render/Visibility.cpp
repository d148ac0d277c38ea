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

constexpr uint64_t kOutside = 1ull << kMaxRooms;
constexpr int kMaxPortalDepth = 12;

// A part of the screen in normalised device coordinates.
struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return !(x0 < x1 && y0 < y1); }
    bool Contains(const ScreenRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    ScreenRect Union(const ScreenRect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};
constexpr ScreenRect kWholeScreen{-1, -1, 1, 1};

// The part of `clip` a box covers on the screen, none when it lies wholly behind the eye. A box
// that reaches behind the eye is cut at the eye's plane first: a doorway beside the camera that
// reaches past it covers the part of the screen toward it, not all of it (taking all of it let
// the walk through every doorway the player stood beside, and on through the house).
ScreenRect Project(const glm::mat4& viewProj, Vec3 lo, Vec3 hi, const ScreenRect& clip) {
    constexpr float kEye = 1e-4f;
    ScreenRect r{1e30f, 1e30f, -1e30f, -1e30f};
    auto add = [&](const glm::vec4& p) {
        const float x = p.x / p.w, y = p.y / p.w;
        r.x0 = std::min(r.x0, x);
        r.x1 = std::max(r.x1, x);
        r.y0 = std::min(r.y0, y);
        r.y1 = std::max(r.y1, y);
    };
    glm::vec4 c[8];
    int behind = 0;
    for (int i = 0; i < 8; ++i) {
        c[i] = viewProj * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
        if (!(c[i].w > kEye)) ++behind;
        else add(c[i]);
    }
    if (behind == 8) return {};
    if (behind > 0) {
        // Where the box's edges cross the eye's plane (the twelve edges join corners one bit apart).
        for (int i = 0; i < 8; ++i)
            for (int bit = 1; bit < 8; bit <<= 1) {
                const int j = i | bit;
                if (j == i || (c[i].w > kEye) == (c[j].w > kEye)) continue;
                const float t = (kEye - c[i].w) / (c[j].w - c[i].w);
                if (!std::isfinite(t)) return clip;
                glm::vec4 p = c[i] + (c[j] - c[i]) * t;
                p.w = kEye;
                add(p);
            }
    }
    return {std::max(r.x0, clip.x0), std::max(r.y0, clip.y0), std::min(r.x1, clip.x1), std::min(r.y1, clip.y1)};
}

// The rooms a box lies in (faces that only touch a room do not count), or the outside.
uint64_t RoomsOf(const SceneDrawList& scene, Vec3 lo, Vec3 hi) {
    uint64_t m = 0;
    for (size_t i = 0; i < scene.rooms.size(); ++i)
        if (BoxesOverlap(lo, hi, scene.rooms[i].lo, scene.rooms[i].hi)) m |= 1ull << i;
    return m ? m : kOutside;
}

// Whether the rooms from `first` on fill the whole box. A room's face within a millimetre of
// the box's counts as holding it (rooms that meet and boxes that end on a wall differ by
// rounding), and a box cut too often is taken as not filled: the outside then shows it too,
// which costs a draw, not a hole.
bool Filled(const SceneDrawList& scene, Vec3 lo, Vec3 hi, size_t first, int cuts = 0) {
    constexpr float kSliver = 1e-3f;
    if (cuts > 48) return false;
    for (size_t i = first; i < scene.rooms.size(); ++i) {
        const RoomDraw& r = scene.rooms[i];
        if (!BoxesOverlap(lo, hi, r.lo, r.hi)) continue;
        // Cut off the first part of the box that lies beyond one of the room's faces: that part
        // must be filled by the rooms after this one (those before it miss the whole box), the
        // rest by this room and the rest.
        for (int a = 0; a < 3; ++a) {
            if (r.lo[a] > lo[a] + kSliver) {
                Vec3 cutHi = hi, restLo = lo;
                cutHi[a] = restLo[a] = r.lo[a];
                return Filled(scene, lo, cutHi, i + 1, cuts + 1) && Filled(scene, restLo, hi, i, cuts + 1);
            }
            if (r.hi[a] < hi[a] - kSliver) {
                Vec3 cutLo = lo, restHi = hi;
                cutLo[a] = restHi[a] = r.hi[a];
                return Filled(scene, cutLo, hi, i + 1, cuts + 1) && Filled(scene, lo, restHi, i, cuts + 1);
            }
        }
        return true;   // the room holds all of it
    }
    return false;
}

// Where a mesh shows for a walk from the outside: the rooms its box lies in, and the outside as
// well when part of the box sticks out of them (a door leaf swung out onto the deck, a sill
// through the wall) or it lies in a room that is not shelled (its walls are what the outside
// sees of it).
uint64_t SeenIn(const SceneDrawList& scene, uint64_t rooms, uint64_t unshelled, Vec3 lo, Vec3 hi) {
    if (rooms == kOutside || (rooms & unshelled)) return rooms | kOutside;
    if (!(rooms & (rooms - 1))) {   // one room: inside it or not (the common case, and quick)
        int i = 0;
        while (!(rooms >> i & 1)) ++i;
        const RoomDraw& r = scene.rooms[size_t(i)];
        if (glm::all(glm::greaterThanEqual(lo, r.lo)) && glm::all(glm::lessThanEqual(hi, r.hi))) return rooms;
    }
    return Filled(scene, lo, hi, 0) ? rooms : rooms | kOutside;
}

// Whether the eye can look into `room` through a portal that opens onto the outside: from beyond
// the room's face that the portal reaches out of. A room is a box, so from behind that face the
// opening could only be seen through the room itself (a window of the far wall, seen from the
// garden through the house). A portal that reaches out of no face is always looked through.
bool FacesOutOf(const RoomDraw& room, const PortalDraw& p, Vec3 eye) {
    bool out = false;
    for (int a = 0; a < 3; ++a) {
        if (p.lo[a] < room.lo[a]) {
            if (eye[a] < room.lo[a]) return true;
            out = true;
        }
        if (p.hi[a] > room.hi[a]) {
            if (eye[a] > room.hi[a]) return true;
            out = true;
        }
    }
    return !out;
}

float BoxGap(Vec3 aLo, Vec3 aHi, Vec3 bLo, Vec3 bHi) {
    Vec3 d = glm::max(glm::max(aLo - bHi, bLo - aHi), Vec3(0));
    return glm::length(d);
}

int RoomAt(const SceneDrawList& scene, Vec3 p) {
    for (size_t i = 0; i < scene.rooms.size(); ++i) {
        const RoomDraw& r = scene.rooms[i];
        if (p.x >= r.lo.x && p.y >= r.lo.y && p.z >= r.lo.z && p.x <= r.hi.x && p.y <= r.hi.y && p.z <= r.hi.z) return int(i);
    }
    return -1;
}

// The rooms a light can reach: its own and those next to it; all of them for a light held at
// the eye or a directional one.
bool Unbound(const LightDraw& l, Vec3 eye) {
    return l.type == LightType::Directional || (l.type == LightType::Spot && glm::length(l.position - eye) < 0.75f);
}
int LightRoom(const SceneDrawList& scene, const LightDraw& l) {
    int r = RoomAt(scene, l.position);
    return r < 0 || r >= kMaxRooms ? kMaxRooms : r;
}
uint64_t LightReach(const SceneDrawList& scene, const LightDraw& l, Vec3 eye, const uint64_t* neighbours) {
    return Unbound(l, eye) ? ~0ull : neighbours[LightRoom(scene, l)];
}

// Whether a lamp in `room` reaches a box in the rooms `in` (none of them its own) through a
// portal between them: the way to the portal and on from it within the light's range.
bool ThroughPortal(const SceneDrawList& scene, const LightDraw& l, int room, uint64_t in, Vec3 lo, Vec3 hi) {
    const float range = std::max(l.range, 0.0f);
    for (const PortalDraw& p : scene.portals) {
        int a = p.a, b = p.b < 0 ? kMaxRooms : p.b;
        int other = a == room ? b : b == room ? a : -1;
        if (other < 0 || !(in >> other & 1)) continue;
        if (std::sqrt(DistanceSq(l.position, p.lo, p.hi)) + BoxGap(p.lo, p.hi, lo, hi) <= range) return true;
    }
    return false;
}

// From the camera's room through every portal in view, each one narrowing the part of the
// screen the rooms behind it can show in. The outside counts as one more room: a camera in no
// room starts there and looks in through the portals that open onto it; a walk that started in
// a room stops at the outside (a window seen through a window is left out).
struct RoomWalk {
    const SceneDrawList& scene;
    glm::mat4 viewProj;
    Vec3 eye{0};
    ScreenRect seen[kMaxRooms + 1];
    uint64_t visible = 0;

    void Enter(int room, const ScreenRect& rect, int depth) {
        const uint64_t bit = 1ull << room;
        ScreenRect& s = seen[room];
        if (visible & bit) {
            if (s.Contains(rect)) return;
            s = s.Union(rect);
        } else {
            s = rect;
            visible |= bit;
        }
        if (depth >= kMaxPortalDepth || (room == kMaxRooms && depth > 0)) return;
        for (const PortalDraw& p : scene.portals) {
            if (!p.seeThrough) continue;
            const int a = p.a, b = p.b < 0 ? kMaxRooms : p.b;
            if (a != room && b != room) continue;
            const int other = a == room ? b : a;
            if (room == kMaxRooms && !FacesOutOf(scene.rooms[size_t(other)], p, eye)) continue;
            ScreenRect through = Project(viewProj, p.lo, p.hi, rect);
            if (through.Empty()) continue;
            Enter(other, through, depth + 1);
        }
    }

    // Whether a box in the rooms `mask` shows through what was seen of any of them.
    bool Shows(uint64_t mask, Vec3 lo, Vec3 hi) const {
        mask &= visible;
        for (int i = 0; mask; ++i, mask >>= 1)
            if ((mask & 1) && !Project(viewProj, lo, hi, seen[i]).Empty()) return true;
        return false;
    }
};

// How much a light can add to a box: its intensity and colour, with the fall-off at the box's
// nearest point; a light held at the eye or a directional one counts fully.
float Reach(const LightDraw& l, const MeshDraw& d, Vec3 eye) {
    float strength = std::max(l.intensity, 0.0f) * std::max({l.color.r, l.color.g, l.color.b, 0.0f});
    if (Unbound(l, eye) || !d.bounded) return strength * 1e6f;
    float range = std::max(l.range, 1e-3f);
    float x2 = DistanceSq(l.position, d.worldMin, d.worldMax) / (range * range);
    float window = std::clamp(1 - x2 * x2, 0.0f, 1.0f);
    return strength * window * window / (1 + 16 * x2);
}

// The `keep` lights of those reaching a mesh that add the most to it, in the view's order.
void KeepBrightest(const SceneDrawList& scene, const CameraView& view, const MeshDraw& d, CameraView::Visible& v, int keep) {
    std::pair<float, uint8_t> ranked[kMaxLightsPerMesh];
    for (int i = 0; i < v.lightCount; ++i)
        ranked[i] = {Reach(scene.lights[size_t(view.lights[v.lights[i]])], d, view.position), v.lights[i]};
    std::stable_sort(ranked, ranked + v.lightCount, [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < keep; ++i) v.lights[i] = ranked[i].second;
    std::sort(v.lights, v.lights + keep);
    v.lightCount = uint8_t(keep);
}

}  // namespace

bool BoxesOverlap(Vec3 aLo, Vec3 aHi, Vec3 bLo, Vec3 bHi) {
    return aLo.x < bHi.x && bLo.x < aHi.x && aLo.y < bHi.y && bLo.y < aHi.y && aLo.z < bHi.z && bLo.z < aHi.z;
}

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
    view.room = -1;
    view.visibleRooms = 0;
    const glm::mat4 viewProj = view.projection * view.view;
    const Frustum frustum = Frustum::FromMatrix(viewProj);

    // Rooms: the camera's, and those seen from it. Each room's neighbours (through a portal),
    // which its lamps can light.
    RoomWalk walk{scene, viewProj, view.position};
    uint64_t neighbours[kMaxRooms + 1] = {};
    const int rooms = std::min(int(scene.rooms.size()), kMaxRooms);
    view.room = rooms ? RoomAt(scene, view.position) : -1;
    const bool byRoom = view.room >= 0;
    // A camera in no room of a scene that has rooms walks from the outside. Its lights and
    // shadow casters stay those of its view alone: what it draws is lit as before.
    const bool walked = rooms > 0;
    uint64_t unshelled = 0;
    if (walked && !byRoom) {
        for (int i = 0; i < rooms; ++i)
            if (!scene.rooms[size_t(i)].shelled) unshelled |= 1ull << i;
        walk.Enter(kMaxRooms, kWholeScreen, 0);
        view.visibleRooms = walk.visible;
    }
    if (byRoom) {
        for (int i = 0; i <= kMaxRooms; ++i) neighbours[i] = 1ull << i;
        for (const PortalDraw& p : scene.portals) {
            int a = p.a, b = p.b < 0 ? kMaxRooms : p.b;
            if (a < 0 || a >= rooms || b > kMaxRooms || (b >= rooms && b != kMaxRooms)) continue;
            neighbours[a] |= 1ull << b;
            neighbours[b] |= 1ull << a;
        }
        walk.Enter(view.room, kWholeScreen, 0);
        view.visibleRooms = walk.visible;
    }
    // What each of the view's lights may reach: its room and the next ones, everything for a
    // light held at the eye (the flashlight shines wherever the player looks) or without rooms.
    std::vector<int> lightRoom;   // -1: lights wherever it reaches
    std::vector<Frustum> cones;   // a spot light's cone, for the meshes it can reach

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
        if (byRoom && !(LightReach(scene, l, view.position, neighbours) & walk.visible)) continue;
        lights.push_back({i, d});
    }
    std::stable_sort(lights.begin(), lights.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
    for (const Scored& s : lights) {
        if (view.lights.size() >= 255) break;   // each mesh names its lights in a byte
        view.lights.push_back(s.index);
        const LightDraw& l = scene.lights[size_t(s.index)];
        lightRoom.push_back(byRoom && !Unbound(l, view.position) ? LightRoom(scene, l) : -1);
        cones.push_back(l.type == LightType::Spot ? Frustum::FromMatrix(SpotLightMatrix(l)) : Frustum{});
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

    // A mesh is shaded by its brightest lights up to the quality level's count; what the others
    // would add is lost (beyond the fourth light in the house's hall, under 2 of 255).
    const int perMesh = std::clamp(scene.quality.pixelLightCount, 1, kMaxLightsPerMesh);
    for (int i = 0; i < int(scene.meshes.size()); ++i) {
        const MeshDraw& d = scene.meshes[size_t(i)];
        if (!InMask(view.cullingMask, d.layer)) continue;
        if (d.bounded && !frustum.Touches(d.worldMin, d.worldMax)) continue;
        const uint64_t in = walked && d.bounded ? RoomsOf(scene, d.worldMin, d.worldMax) : ~0ull;
        if (walked && d.bounded && !walk.Shows(byRoom ? in : SeenIn(scene, in, unshelled, d.worldMin, d.worldMax), d.worldMin, d.worldMax))
            continue;
        CameraView::Visible v;
        v.mesh = i;
        for (size_t k = 0; k < view.lights.size() && v.lightCount < kMaxLightsPerMesh; ++k) {
            const LightDraw& l = scene.lights[size_t(view.lights[k])];
            bool reaches = l.type == LightType::Directional || !d.bounded ||
                           DistanceSq(l.position, d.worldMin, d.worldMax) <= std::max(l.range, 0.0f) * std::max(l.range, 0.0f);
            // A spot light lights only what lies in its cone (the flashlight: not what is behind
            // or beside the beam).
            if (reaches && d.bounded && l.type == LightType::Spot && !cones[k].Touches(d.worldMin, d.worldMax)) reaches = false;
            // A lamp lights another room only through the portal between them.
            const int lr = lightRoom[k];
            if (reaches && lr >= 0 && d.bounded && !(in >> lr & 1)) reaches = ThroughPortal(scene, l, lr, in, d.worldMin, d.worldMax);
            if (reaches) v.lights[v.lightCount++] = uint8_t(k);
        }
        if (v.lightCount > perMesh) KeepBrightest(scene, view, d, v, perMesh);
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
            if (byRoom && d.bounded && !(RoomsOf(scene, d.worldMin, d.worldMax) & walk.visible)) continue;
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
