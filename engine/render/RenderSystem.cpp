/*
 * Turns the live scene into plain draw lists each frame and passes them to whichever backend is
 * set. Render gathers meshes, lights, lines, particles, rooms and settings, then builds and culls
 * one view per camera, begins the backend's frame and draws the views. The frame stays open
 * afterwards so that SubmitOverlay can add 2D items, until EndGUI closes it. The null backend's
 * counting of draw calls is also here.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiveList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screen.h"
#include "engine/render/Visibility.h"
#include "engine/render/VisibilityPortal.h"
#include "engine/render/VisibilityRoom.h"

namespace eng {

namespace {
// The layer is checked first because shifting a 32-bit word by a negative amount or by 32 or more
// is undefined. Mask 5 has bits 0 and 2 set, so layer 2 passes and layer 1 does not.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (uint32_t(mask) >> layer & 1u); }
}  // namespace

void NullRenderBackend::DrawView(const CameraView& view, const SceneDrawList& scene) {
    current_ += int(view.visible.size());
    // Key 0 means the view has no shadow map. A key equal to the last one stands for a map that
    // can be reused, so its casters are not counted again.
    if (view.shadowKey && view.shadowKey != shadowKey_) {
        ++shadowRenders_;
        current_ += int(view.shadowCasters.size());
    }
    // A view without a shadow map leaves the remembered key alone, so it does not make the next
    // shadowed view count as a new render.
    shadowKey_ = view.shadowKey ? view.shadowKey : shadowKey_;
    for (auto& l : scene.lines)
        if (InMask(view.cullingMask, l.layer) && l.points.size() >= 2) ++current_;
    for (auto& p : scene.particles)
        if (InMask(view.cullingMask, p.layer)) ++current_;
    current_ += int(view.effects.size());
}

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullRenderBackend>()) {
    // Both sets of settings are static and outlive an engine, so a new one starts by clearing what
    // the last one left.
    RenderSettings::Reset();
    QualitySettings::Reset();
    if (engine.options().headless) Screen::Reset();
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> b) {
    // Null is replaced by the counting backend, so backend_ can be used everywhere without a
    // check.
    if (!b) b = std::make_unique<NullRenderBackend>();
    backend_ = std::move(b);
    // The new backend has had no BeginFrame; without this, a frame begun on the old one would send
    // it overlays and an EndFrame.
    frameOpen_ = false;
}

void RenderSystem::SceneLoaded(const Value& settings) {
    // Done before the record is looked at, so a scene without render settings gets the defaults
    // and not the previous scene's fog.
    RenderSettings::Reset();
    warnedRooms_ = false;
    warnedPortals_.clear();
    if (settings.kind != Value::Kind::Record) return;
    for (auto& [k, v] : settings.fields) {
        if (k != "render") continue;
        std::string error;
        if (!RenderSettings::Apply(v, error)) Log::Error("Scene {}: {}", engine_.sceneName(), error);
    }
}

void RenderSystem::Animate(float dt) {
    for (ParticleEmitter* p : LiveList<ParticleEmitter>::Active()) p->Simulate(dt);
}

// The order matters: CullView reads the finished lists and stores indices into them, so everything
// for the scene is gathered before the first camera, and the lists must not be reordered before
// the views are drawn.
void RenderSystem::Gather() {
    list_.meshes.clear();
    list_.lights.clear();
    list_.lines.clear();
    list_.particles.clear();

    for (MeshRenderer* r : LiveList<MeshRenderer>::Active()) {
        if (!r->mesh) continue;
        glm::mat4 model = r->transform().localToWorldMatrix();
        const Mesh& mesh = *r->mesh.ptr;
        // Equal corners on a mesh of several vertices are not taken as a real box, and the draw is
        // left unbounded so that it is never culled. A single vertex does have a box of no size. A
        // flat mesh still differs along some axis and counts as bounded.
        bool bounded = !mesh.vertices.empty() && (mesh.boundsMin != mesh.boundsMax || mesh.vertices.size() == 1);
        Vec3 lo(0), hi(0);
        if (bounded) WorldBounds(model, mesh.boundsMin, mesh.boundsMax, lo, hi);
        // One draw is made for each material slot, all of the same mesh; a renderer with no
        // materials still gets one, with a null material.
        size_t n = std::max<size_t>(1, r->materials.size());
        for (size_t i = 0; i < n; ++i) {
            MeshDraw d;
            d.mesh = r->mesh.ptr;
            d.material = i < r->materials.size() ? r->materials[i].ptr : nullptr;
            d.model = model;
            d.color = r->EffectiveColor(i);
            d.emission = r->EffectiveEmission(i);
            d.castShadows = r->castShadows;
            d.receiveShadows = r->receiveShadows;
            d.layer = r->gameObject().layer();
            d.worldMin = lo;
            d.worldMax = hi;
            d.bounded = bounded;
            list_.meshes.push_back(std::move(d));
        }
    }
    for (Light* l : LiveList<Light>::Active()) {
        LightDraw d;
        d.type = l->type;
        d.position = l->transform().position();
        d.direction = l->transform().forward();
        d.color = l->color;
        d.intensity = l->intensity;
        d.range = l->range;
        d.spotAngle = l->spotAngle;
        d.shadows = l->shadows;
        d.shadowStrength = l->shadowStrength;
        list_.lights.push_back(d);
    }
    for (LineRenderer* l : LiveList<LineRenderer>::Active()) {
        LineDraw d;
        d.points = l->WorldPositions();
        d.startWidth = l->startWidth;
        d.endWidth = l->endWidth;
        d.startColor = l->startColor;
        d.endColor = l->endColor;
        d.loop = l->loop;
        d.layer = l->gameObject().layer();
        list_.lines.push_back(std::move(d));
    }
    for (ParticleEmitter* p : LiveList<ParticleEmitter>::Active())
        if (p->particleCount() > 0) list_.particles.push_back({p, p->gameObject().layer()});

    GatherRooms();

    list_.fog = RenderSettings::fog;
    list_.fogColor = RenderSettings::fogColor;
    list_.fogMode = RenderSettings::fogMode;
    list_.fogDensity = RenderSettings::fogDensity;
    list_.fogStartDistance = RenderSettings::fogStartDistance;
    list_.fogEndDistance = RenderSettings::fogEndDistance;
    list_.ambientLight = RenderSettings::ambientLight;
    list_.ambientIntensity = RenderSettings::ambientIntensity;
    list_.fogScatter = RenderSettings::fogScatter;
    list_.quality = QualitySettings::current();

    views_.clear();
    auto cams = Camera::allCameras();
    // Stable, so cameras of equal depth keep the order they were listed in.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) {
        CameraView v;
        v.camera = c;
        v.view = c->worldToCameraMatrix();
        v.projection = c->projectionMatrix();
        v.position = c->transform().position();
        v.pixelRect = c->pixelRect();
        v.clearFlags = int(c->clearFlags);
        v.clearColor = c->clearColor;
        v.nearClip = c->nearClipPlane;
        v.farClip = c->farClipPlane;
        v.cullingMask = c->cullingMask;
        for (ImageEffect* e : c->gameObject().GetComponents<ImageEffect>()) {
            if (!e->enabled()) continue;
            EffectDraw d;
            d.kind = int(e->kind);
            d.intensity = e->intensity;
            d.focusDistance = e->focusDistance;
            d.focusRange = e->focusRange;
            d.blurRadius = e->blurRadius;
            d.threshold = e->threshold;
            d.saturation = e->saturation;
            d.contrast = e->contrast;
            d.tint = e->tint;
            v.effects.push_back(d);
        }
        // Comes last because culling works from the camera values filled in above.
        CullView(v, list_);
        views_.push_back(std::move(v));
    }
}

void RenderSystem::GatherRooms() {
    list_.rooms.clear();
    list_.portals.clear();
    for (VisibilityRoom* r : LiveList<VisibilityRoom>::Active()) {
        // The limit keeps every room index within the bits of the visibility's word. The warning
        // is given once a scene, since this runs every frame.
        if (list_.rooms.size() >= size_t(kMaxRooms)) {
            if (!warnedRooms_) Log::Warning("Scene {}: more than {} visibility rooms; the rest are left out", engine_.sceneName(), kMaxRooms);
            warnedRooms_ = true;
            break;
        }
        // A negative size would put the low corner above the high one; the absolute value keeps lo
        // <= hi.
        Vec3 c = r->transform().position(), h = glm::abs(r->size) * 0.5f;
        // One test covers all six numbers, as an infinity or NaN in any of them makes the sum
        // non-finite.
        if (!std::isfinite(c.x + c.y + c.z + h.x + h.y + h.z)) continue;
        list_.rooms.push_back({c - h, c + h, r->shelled});
    }
    for (VisibilityPortal* p : LiveList<VisibilityPortal>::Active()) {
        Vec3 c = p->transform().position(), h = glm::abs(p->size) * 0.5f;
        if (!std::isfinite(c.x + c.y + c.z + h.x + h.y + h.z)) continue;
        PortalDraw d{c - h, c + h};
        d.seeThrough = p->seeThrough;
        int touched = 0;
        // The first two overlapping rooms in list order become a and b: touching rooms 2 and 5
        // gives a = 2, b = 5, and touching only room 2 leaves b at -1, the outside. Counting goes
        // on past two for the warning.
        for (int i = 0; i < int(list_.rooms.size()); ++i) {
            const RoomDraw& r = list_.rooms[size_t(i)];
            if (!BoxesOverlap(d.lo, d.hi, r.lo, r.hi)) continue;
            ++touched;
            if (d.a < 0) d.a = i;
            else if (d.b < 0) d.b = i;
        }
        // The portal is added to the warned set only when its count is wrong, and insert succeeds
        // only once, so each is reported once until the next scene load.
        if ((touched == 0 || touched > 2) && warnedPortals_.insert(p).second)
            Log::Warning("Scene {}: the visibility portal \"{}\" lies in {} rooms; it joins {}", engine_.sceneName(), p->gameObject().name(),
                         touched, touched ? "only the first two" : "nothing");
        if (d.a >= 0) list_.portals.push_back(d);
    }
}

void RenderSystem::Render() {
    Gather();
    // Real time between frames, whatever the game clock does (fixed steps, time scale).
    const auto now = std::chrono::steady_clock::now();
    // On the first frame lastFrame_ is still zero, and the difference would be the clock's whole
    // reading, so 0 is passed instead.
    const float seconds = lastFrame_.time_since_epoch().count() ? std::chrono::duration<float>(now - lastFrame_).count() : 0.0f;
    lastFrame_ = now;
    const QualityLevel& q = QualitySettings::current();
    const float scale = resolution_.Update(seconds, q.renderScale, q.minRenderScale, q.dynamicFrameRate);
    // Logged only when the scale changes, not every frame.
    if (scale != loggedScale_) {
        Log::Info("Render scale {:.3f} ({:.1f} ms a frame)", scale, resolution_.smoothedSeconds() * 1000);
        loggedScale_ = scale;
    }
    backend_->BeginFrame({Screen::width, Screen::height, Time::time, scale, q.renderScale});
    frameOpen_ = true;
    for (auto& v : views_) backend_->DrawView(v, list_);
}

void RenderSystem::SubmitOverlay(const std::vector<Draw2D>& items) {
    // Items sent while no frame is open are dropped, not kept for the next one.
    if (frameOpen_ && !items.empty()) backend_->DrawOverlay(items);
}

void RenderSystem::EndGUI() {
    // Makes a call without a Render before it, or a second call, do nothing, so each EndFrame
    // matches one BeginFrame.
    if (!frameOpen_) return;
    backend_->EndFrame();
    frameOpen_ = false;
}

ENG_SYSTEM(RenderSystem)

}  // namespace eng
