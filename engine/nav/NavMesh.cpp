/*
 * Turns the scene's static colliders into a Recast navigation mesh, loads it into Detour, and
 * answers nearest-point and path queries on it. Build gathers triangles, runs the Recast steps in
 * their fixed order and stores the result in impl_ only when all of them succeed. Queries first
 * call EnsureMesh, which builds on demand. Each reset raises revision_, which tells agents that
 * their polygon references are stale. After every Update the system steps its agents, and the
 * static NavMesh functions forward to the current engine's system.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// Cache for Current(): the system found last and the engine it belongs to. The system's destructor
// clears it, so it does not outlive the system.
NavMeshSystem* gCurrentSystem = nullptr;
Engine* gCurrentEngine = nullptr;

// Returns null both for a value that is no record and for a missing name.
const Value* FindField(const Value& rec, std::string_view name) {
    if (rec.kind != Value::Kind::Record) return nullptr;
    for (auto& [k, v] : rec.fields)
        if (k == name) return &v;
    return nullptr;
}

// Triangle soup in the layout Recast reads: three floats per vertex, three indices per triangle.
// Triangles share no vertices, so with 9 floats stored the next triangle starts at index 3.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    void Add(Vec3 a, Vec3 b, Vec3 c) {
        // Recast reads a triangle's up side from its winding; ours may come either way round.
        if (glm::cross(b - a, c - a).y < 0) std::swap(b, c);
        int base = int(verts.size() / 3);
        for (Vec3 v : {a, b, c}) verts.insert(verts.end(), {v.x, v.y, v.z});
        tris.insert(tris.end(), {base, base + 1, base + 2});
    }
    // The bits of a corner's number choose its signs: corner 5 (binary 101) is +x, -y, +z. Each
    // face lists its corners around the rim, so a-b-c and a-c-d cover it.
    void AddBox(Vec3 center, const Quat& rot, Vec3 half) {
        Vec3 p[8];
        for (int i = 0; i < 8; ++i)
            p[i] = center + rot * Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (auto& f : faces) {
            Vec3 n = glm::cross(p[f[1]] - p[f[0]], p[f[2]] - p[f[0]]);
            // The middle of a face's diagonal, seen from the box centre, points outward whatever
            // the rotation.
            Vec3 outward = (p[f[0]] + p[f[2]]) * 0.5f - center;
            // Side faces keep their outward winding; only up-facing ones matter for walkability.
            int a = f[0], b = f[1], c = f[2], d = f[3];
            // Swapping b and d turns the winding round and keeps the diagonal. Face {0, 1, 3, 2}
            // first gives a +z normal though it lies on the -z side, so it is added as 0-2-3 and
            // 0-3-1.
            if (glm::dot(n, outward) < 0) std::swap(b, d);
            AddRaw(p[a], p[b], p[c]);
            AddRaw(p[a], p[c], p[d]);
        }
    }
    // Keeps the winding as given, so the underside of a box faces down and is not marked walkable.
    void AddRaw(Vec3 a, Vec3 b, Vec3 c) {
        int base = int(verts.size() / 3);
        for (Vec3 v : {a, b, c}) verts.insert(verts.end(), {v.x, v.y, v.z});
        tris.insert(tris.end(), {base, base + 1, base + 2});
    }
};

// Static solid colliders as triangles. Round shapes count as their boxes: close enough for walls
// and furniture, and the agent radius rounds the corners anyway.
void Gather(Engine& engine, const NavMeshSettings& s, Geometry& g) {
    PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
    if (!world) return;
    for (Collider* c : world->colliders()) {
        if (c->isTrigger || c->isCharacter() || !c->carveNavMesh || !c->isActiveAndEnabled()) continue;
        // Layer n is bit n of the mask: a collider on layer 3 counts when the mask contains 8.
        if (!((unsigned(s.layerMask) >> unsigned(c->gameObject().layer())) & 1u)) continue;
        // Bodies moved by physics would leave their shape behind in the mesh, so only colliders
        // with no body or a kinematic one are taken.
        if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic) continue;
        ShapeDesc d = c->Describe();
        const Transform& t = c->transform();
        Vec3 scale = t.lossyScale();
        Quat rot = t.rotation();
        Vec3 center = t.position() + rot * (d.center * scale);
        // A mirrored object has a negative scale, but box sizes must stay positive.
        Vec3 as = glm::abs(scale);
        switch (d.kind) {
            case ShapeDesc::Kind::Box:
                if (d.size.x > 0 && d.size.y > 0 && d.size.z > 0) g.AddBox(center, rot, glm::abs(d.size * as) * 0.5f);
                break;
            case ShapeDesc::Kind::Sphere:
                // The largest scale axis sets the size: radius 0.5 under scale (1, 2, 1) gives a
                // cube with half size 1.
                if (d.radius > 0) g.AddBox(center, rot, Vec3(d.radius * std::max({as.x, as.y, as.z})));
                break;
            case ShapeDesc::Kind::Capsule: {
                // The axis is used as an index into `half` below, so it must be 0, 1 or 2.
                if (d.radius <= 0 || d.height <= 0 || d.axis < 0 || d.axis > 2) break;
                Vec3 half(d.radius * std::max({as.x, as.y, as.z}));
                // Radius 0.5 and height 2 along y give half sizes (0.5, 1, 0.5). A height below
                // the diameter counts as the diameter.
                half[d.axis] = std::max(half[d.axis], d.height * as[d.axis] * 0.5f);
                g.AddBox(center, rot, half);
                break;
            }
            case ShapeDesc::Kind::Mesh: {
                if (!d.vertices || !d.triangles) break;
                const auto& v = *d.vertices;
                const auto& tr = *d.triangles;
                for (size_t i = 0; i + 2 < tr.size(); i += 3) {
                    int ia = tr[i], ib = tr[i + 1], ic = tr[i + 2];
                    // An index out of range ends this mesh; the triangles added before it stay.
                    if (std::min({ia, ib, ic}) < 0 || size_t(std::max({ia, ib, ic})) >= v.size()) break;
                    g.Add(center + rot * (v[size_t(ia)] * scale), center + rot * (v[size_t(ib)] * scale),
                          center + rot * (v[size_t(ic)] * scale));
                }
                break;
            }
        }
    }
}

bool Finite(float f) { return std::isfinite(f); }

}  // namespace

// Zero for a path with fewer than two corners.
float NavMeshPath::length() const {
    float l = 0;
    for (size_t i = 1; i < corners.size(); ++i) l += glm::length(corners[i] - corners[i - 1]);
    return l;
}

// The query points into the mesh, so it goes first. Both free functions accept null.
NavMeshSystem::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

void NavMeshSystem::Impl::Reset() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    // Null pointers make hasMesh() false and keep the destructor from freeing the same objects
    // again.
    query = nullptr;
    mesh = nullptr;
    polygons = 0;
}

// Looks in a box of the given half sizes around p. Returns 0 and leaves `out` alone when there is
// no mesh or no polygon in reach.
uint64_t NavMeshSystem::Impl::Nearest(Vec3 p, Vec3 halfExtents, Vec3& out) const {
    if (!query) return 0;
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success even when the box holds no polygon, so the reference is checked too.
    if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest)) || !ref) return 0;
    out = Vec3(nearest[0], nearest[1], nearest[2]);
    return ref;
}

// Finds the chain of polygons from start to end, then pulls it tight into corners. `start` must
// lie on startRef; the end is moved onto the mesh here.
bool NavMeshSystem::Impl::Path(uint64_t startRef, Vec3 start, Vec3 end, Vec3 searchExtents, NavMeshPath& path) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    Vec3 endOnMesh;
    dtPolyRef endRef = dtPolyRef(Nearest(end, searchExtents, endOnMesh));
    // Also covers a missing mesh, since Nearest then returns 0 and the query is not touched.
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPolys];
    int n = 0;
    if (dtStatusFailed(query->findPath(dtPolyRef(startRef), endRef, &start.x, &endOnMesh.x, &filter, polys, &n, kMaxPolys)) || n == 0)
        return false;
    Vec3 target = endOnMesh;
    // When the end cannot be reached, findPath still succeeds with a chain to the polygon nearest
    // to it, so the last entry tells a full path from a partial one.
    bool complete = polys[n - 1] == endRef;
    if (!complete) {   // the nearest reachable point of the last polygon
        float closest[3];
        if (dtStatusSucceed(query->closestPointOnPoly(polys[n - 1], &endOnMesh.x, closest, nullptr)))
            target = Vec3(closest[0], closest[1], closest[2]);
    }
    float straight[kMaxCorners * 3];
    int count = 0;
    if (dtStatusFailed(query->findStraightPath(&start.x, &target.x, polys, n, straight, nullptr, nullptr, &count, kMaxCorners)) ||
        count == 0)
        return false;
    // The first corner is the start point, which NavAgent relies on when it begins with corner 1.
    for (int i = 0; i < count; ++i) path.corners.push_back(Vec3(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

NavMeshSystem::NavMeshSystem(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

NavMeshSystem::~NavMeshSystem() {
    if (gCurrentSystem == this) {
        gCurrentSystem = nullptr;
        gCurrentEngine = nullptr;
    }
}

NavMeshSystem* NavMeshSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    // Looks the system up again when the engine has changed or none was found before.
    if (e != gCurrentEngine || !gCurrentSystem) {
        gCurrentEngine = e;
        gCurrentSystem = e->GetSystem<NavMeshSystem>();
    }
    return gCurrentSystem;
}

bool NavMeshSystem::hasMesh() const { return impl_->query != nullptr; }
int NavMeshSystem::polygonCount() const { return impl_->polygons; }

void NavMeshSystem::SceneLoaded(const Value& settings) {
    const Value* nav = FindField(settings, "navigation");
    bool hasAgents = !engine_.scene().FindObjectsOfType<NavAgent>().empty();
    // A scene with neither settings nor agents pays for no mesh here; a later query can still
    // build one through EnsureMesh.
    if (!nav && !hasAgents) return;
    // Works on a copy, so keys the scene leaves out keep their present values. A bad entry is
    // logged and the others still apply.
    NavMeshSettings s = settings_;
    if (nav) {
        if (nav->kind != Value::Kind::Record) {
            Log::Error("navigation settings must be a map of numbers");
        } else {
            for (auto& [key, v] : nav->fields) {
                float* target = key == "agentRadius"     ? &s.agentRadius
                                : key == "agentHeight"   ? &s.agentHeight
                                : key == "agentMaxClimb" ? &s.agentMaxClimb
                                : key == "agentMaxSlope" ? &s.agentMaxSlope
                                : key == "cellSize"      ? &s.cellSize
                                : key == "cellHeight"    ? &s.cellHeight
                                                         : nullptr;
                // Handled apart from the table because it is an integer, while the other settings
                // are floats.
                if (key == "layerMask" && v.kind == Value::Kind::Int) s.layerMask = v.i;
                else if (!target) Log::Error("navigation: unknown setting \"{}\"", key);
                else if (!v.IsNumber()) Log::Error("navigation.{} must be a number", key);
                else *target = v.AsFloat();
            }
        }
    }
    Build(s);
}

bool NavMeshSystem::Build() { return Build(settings_); }

// Builds on demand at most once per scene: after an attempt that found nothing to walk on, agents
// asking every frame do not start it again. An explicit Build still can.
bool NavMeshSystem::EnsureMesh() {
    if (!hasMesh() && !tried_) Build();
    return hasMesh();
}

void NavMeshSystem::SceneUnloading() {
    impl_->Reset();
    ++revision_;
    // Lets the next scene have its own attempt.
    tried_ = false;
}

// Replaces the whole mesh. Settings out of range are refused before anything changes, but once the
// old mesh is reset, a later failure leaves the system with none.
bool NavMeshSystem::Build(const NavMeshSettings& s) {
    // The Finite test comes first because NaN compares false with everything and would pass `v <
    // lo`. The cell sizes need a floor above zero as they are divisors below.
    auto bad = [](float v, float lo) { return !Finite(v) || v < lo; };
    if (bad(s.agentRadius, 0) || bad(s.agentHeight, 0.01f) || bad(s.agentMaxClimb, 0) || bad(s.agentMaxSlope, 0) ||
        s.agentMaxSlope > 90 || bad(s.cellSize, 0.01f) || bad(s.cellHeight, 0.01f)) {
        Log::Error("Navigation mesh not built: the settings are out of range (radius {}, height {}, climb {}, slope {}, cell {} x {})",
                   s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight);
        return false;
    }
    settings_ = s;
    tried_ = true;
    Geometry geo;
    Gather(engine_, s, geo);
    impl_->Reset();
    // Raised even if the build fails from here on, since the old polygon references are gone
    // either way.
    ++revision_;
    if (geo.tris.empty()) {
        Log::Warning("Navigation mesh is empty: the scene has no static colliders to walk on");
        return false;
    }
    const int nverts = int(geo.verts.size() / 3), ntris = int(geo.tris.size() / 3);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in cells. Height and radius round up and climb rounds down, so the mesh never
    // promises more room than asked for: with cellHeight 0.2, height 1.9 becomes 10 cells and
    // climb 0.5 becomes 2.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    // 12 world units in cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, so the ground they stand for grows with the square of
    // cellSize.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = 1 * cfg.ch;
    rcCalcBounds(geo.verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied as double, since the product of two large ints could overflow. A grid of 8000 x
    // 8000 just passes.
    if (cfg.width <= 0 || cfg.height <= 0 || double(cfg.width) * cfg.height > 64e6) {
        Log::Error("Navigation mesh not built: the scene spans {} x {} cells; raise cellSize", cfg.width, cfg.height);
        return false;
    }
    rcContext ctx(false);
    // Frees the intermediate Recast data on every way out, including the early returns below.
    struct Owned {
        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcContourSet* cset = rcAllocContourSet();
        rcPolyMesh* pmesh = rcAllocPolyMesh();
        rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
        ~Owned() {
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } o;
    auto fail = [](const char* step) {
        Log::Error("Navigation mesh not built: Recast failed to {}", step);
        return false;
    };
    if (!rcCreateHeightfield(&ctx, *o.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return fail("allocate");
    // Starts at 0, Recast's unwalkable area: the next call only marks triangles that are flat
    // enough and leaves the others as they are.
    std::vector<unsigned char> areas(size_t(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.verts.data(), nverts, geo.tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), nverts, geo.tris.data(), areas.data(), ntris, *o.solid, cfg.walkableClimb))
        return fail("rasterize");
    // The three filters change which spans are walkable, so they run before the compact
    // heightfield is made from them: low steps become walkable, then ledges and spots with too
    // little headroom are removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.solid, *o.chf)) return fail("compact");
    // Pulls the walkable area back from walls by the agent's radius, so queries can treat the
    // agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) return fail("erode");
    // rcBuildRegions grows its regions from this distance field, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *o.chf)) return fail("build the distance field");
    if (!rcBuildRegions(&ctx, *o.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("build regions");
    if (!rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset)) return fail("trace contours");
    if (!rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh)) return fail("build polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *o.dmesh))
        return fail("build the detail mesh");
    if (o.pmesh->npolys == 0) {
        Log::Warning("Navigation mesh is empty: nothing is walkable for an agent of radius {} and height {}", s.agentRadius,
                     s.agentHeight);
        return false;
    }
    // The query filter accepts only polygons that carry this flag; one left at 0 would be
    // invisible to every search.
    for (int i = 0; i < o.pmesh->npolys; ++i) o.pmesh->flags[i] = o.pmesh->areas[i] == RC_WALKABLE_AREA ? Impl::kWalkFlag : 0;

    // These pointers borrow from o; dtCreateNavMeshData copies the arrays into its own block, so o
    // may be freed at return.
    dtNavMeshCreateParams p{};
    p.verts = o.pmesh->verts;
    p.vertCount = o.pmesh->nverts;
    p.polys = o.pmesh->polys;
    p.polyAreas = o.pmesh->areas;
    p.polyFlags = o.pmesh->flags;
    p.polyCount = o.pmesh->npolys;
    p.nvp = o.pmesh->nvp;
    p.detailMeshes = o.dmesh->meshes;
    p.detailVerts = o.dmesh->verts;
    p.detailVertsCount = o.dmesh->nverts;
    p.detailTris = o.dmesh->tris;
    p.detailTriCount = o.dmesh->ntris;
    // Detour takes these three in world units, not in cells as in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, o.pmesh->bmin);
    rcVcopy(p.bmax, o.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("pack the mesh for Detour");
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds. Until then it is ours, so
    // the failure branch frees it.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return fail("load the mesh into Detour");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, 4096))) {
        dtFreeNavMeshQuery(query);
        // Frees the packed data as well, which the mesh owns by now.
        dtFreeNavMesh(mesh);
        return fail("start a query");
    }
    // Reached only after every step succeeded, so a set query implies a loaded mesh.
    impl_->mesh = mesh;
    impl_->query = query;
    impl_->polygons = o.pmesh->npolys;
    impl_->filter.setIncludeFlags(Impl::kWalkFlag);
    impl_->filter.setExcludeFlags(0);
    return true;
}

bool NavMeshSystem::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) {
    // Cleared first, so a failed call leaves no earlier result in `hit`.
    hit = {};
    EnsureMesh();
    if (!math::Finite(source) || !Finite(maxDistance) || maxDistance < 0) {
        Log::Error("NavMesh.SamplePosition: the position or distance is not a number");
        return false;
    }
    Vec3 out;
    if (!impl_->Nearest(source, Vec3(maxDistance), out)) return false;
    float d = glm::length(out - source);
    // The search covers a box, whose corners lie beyond maxDistance: with 1, a point offset by
    // (0.9, 0.9, 0) is found but is 1.27 away, so it is refused.
    if (d > maxDistance) return false;
    hit.position = out;
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMeshSystem::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    path = {};
    EnsureMesh();
    if (!math::Finite(from) || !math::Finite(to)) {
        Log::Error("NavMesh.CalculatePath: a position is not a number");
        return false;
    }
    Vec3 start;
    uint64_t ref = impl_->Nearest(from, impl_->SearchExtents(settings_), start);
    // A start too far from the mesh gives reference 0 and ends here, with `path` already emptied.
    return ref && impl_->Path(ref, start, to, impl_->SearchExtents(settings_), path);
}

void NavMeshSystem::AddAgent(NavAgent* a) {
    // Adding an agent twice would step it twice per frame.
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void NavMeshSystem::RemoveAgent(NavAgent* a) { agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end()); }

void NavMeshSystem::AfterUpdate() {
    float dt = Time::deltaTime;
    // Walks a copy, so agents added or removed meanwhile cannot upset the loop; each Ref is
    // checked for null before use.
    std::vector<Ref<NavAgent>> list(agents_.begin(), agents_.end());
    for (auto& r : list)
        if (NavAgent* a = r.get(); a && a->isActiveAndEnabled()) a->Step(dt);
}

// Like the other static functions here, returns false when there is no current engine or it has no
// navigation system.
bool NavMesh::Build() {
    NavMeshSystem* s = NavMeshSystem::Current();
    return s && s->Build();
}
bool NavMesh::Build(const NavMeshSettings& settings) {
    NavMeshSystem* s = NavMeshSystem::Current();
    return s && s->Build(settings);
}
bool NavMesh::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) {
    NavMeshSystem* s = NavMeshSystem::Current();
    return s && s->SamplePosition(source, hit, maxDistance);
}
bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    NavMeshSystem* s = NavMeshSystem::Current();
    return s && s->CalculatePath(from, to, path);
}

ENG_SYSTEM(NavMeshSystem)

}  // namespace eng
