#pragma once
// What a drawing backend is handed each frame. The render system gathers the scene's render
// state into plain lists; the backend draws them (OpenGL) or only counts them (null).
//
// A frame: BeginFrame, DrawView for each enabled camera from low to high depth, DrawOverlay
// for the retained UI and then for the GUI pass, EndFrame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace eng {

class Camera;
class ImageEffect;
class LineRenderer;
class Material;
class Mesh;
class ParticleEmitter;
enum class CameraClearFlags;

// Lights that may shine on one mesh; the rest of a view's lights are left out of its shading.
constexpr int kMaxLightsPerMesh = 8;
constexpr int kMaxRooms = 63;   // the visibility's rooms are named by the bits of a word, the last for the outside

struct FrameInfo {
    int width = 0, height = 0;   // pixels
    float time = 0;              // game seconds
    float renderScale = 1;       // the scene is drawn at this share of the width and height
    float maxRenderScale = 1;    // the most it may take while the quality level holds (targets)
};

struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;   // may be null: plain white
    glm::mat4 model{1};
    Color color = Color::White();         // material colour or the renderer's own
    Color emission = Color::Black();
    bool castShadows = true, receiveShadows = true;
    int layer = 0;
    // The mesh's box in world space; an unbounded draw (no vertices known) is never culled.
    Vec3 worldMin{0}, worldMax{0};
    bool bounded = false;
};

struct LightDraw {
    LightType type = LightType::Point;
    Vec3 position{0}, direction{0, 0, 1};
    Color color = Color::White();
    float intensity = 1, range = 10, spotAngle = 30;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
};

struct LineDraw {
    std::vector<Vec3> points;   // world space
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool loop = false;
    int layer = 0;
};

struct ParticleDraw {
    const ParticleEmitter* emitter = nullptr;   // valid during the frame
    int layer = 0;
};

// A room and a portal of the visibility (VisibilityRoom, VisibilityPortal) in world space; a
// portal joins rooms a and b, or a and the outside (b = -1).
struct RoomDraw {
    Vec3 lo{0}, hi{0};
    bool shelled = false;   // seen from outside only through its portals (VisibilityRoom::shelled)
};
struct PortalDraw {
    Vec3 lo{0}, hi{0};
    int a = -1, b = -1;
    bool seeThrough = true;   // false: lamps light through it, nothing is seen through it
};

struct SceneDrawList {
    std::vector<MeshDraw> meshes;
    std::vector<RoomDraw> rooms;       // at most kMaxRooms; none: no room culling
    std::vector<PortalDraw> portals;
    std::vector<LightDraw> lights;
    std::vector<LineDraw> lines;
    std::vector<ParticleDraw> particles;
    // Fog and ambient light as they are this frame.
    bool fog = false;
    Color fogColor, ambientLight;
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0, fogStartDistance = 0, fogEndDistance = 0, ambientIntensity = 1;
    float fogScatter = 0;
    QualityLevel quality;
};

struct EffectDraw {
    int kind = 0;   // ImageEffectKind
    float intensity = 1, focusDistance = 2, focusRange = 1, blurRadius = 4, threshold = 0.8f, saturation = 1, contrast = 1;
    Color tint = Color::White();
};

struct CameraView {
    const Camera* camera = nullptr;   // valid during the frame
    glm::mat4 view{1}, projection{1};
    Vec3 position{0};
    Rect pixelRect;
    int clearFlags = 0;               // CameraClearFlags
    Color clearColor;
    float nearClip = 0.3f, farClip = 1000;
    int cullingMask = -1;
    std::vector<EffectDraw> effects;  // enabled image effects on the camera, in order

    // What the camera can see (engine/render/Visibility.h), filled before the backend draws.
    struct Visible {
        int mesh = 0;                             // index into the scene's meshes
        int lightCount = 0;
        uint8_t lights[kMaxLightsPerMesh] = {};   // positions in `lights` that reach it
    };
    std::vector<Visible> visible;     // in the scene's order
    std::vector<int> lights;          // indices into the scene's lights: directional first, then nearest reach
    int shadowLight = -1;             // position in `lights` of the light with this view's shadow map
    glm::mat4 shadowViewProj{1};
    std::vector<int> shadowCasters;   // indices into the scene's meshes inside the shadow light's cone
    int room = -1;                    // the room the camera is in, -1 for none (walked from the outside)
    uint64_t visibleRooms = 0;        // the rooms seen from it, through their portals
    // Equal keys mean an equal shadow map: the light and every caster in its cone are where they
    // were, so the map drawn for the key can be used again.
    uint64_t shadowKey = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool drawsPixels() const = 0;
    virtual void BeginFrame(const FrameInfo& frame) = 0;
    virtual void DrawView(const CameraView& view, const SceneDrawList& scene) = 0;
    virtual void DrawOverlay(const std::vector<Draw2D>& items) = 0;
    virtual void EndFrame() = 0;
    // Writes the last finished frame, `superSize` times the screen size, as a PNG.
    virtual bool Capture(const std::string& path, int superSize) = 0;
};

// Headless: nothing is drawn; the draw calls a real backend would make are counted.
class NullRenderBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(const FrameInfo&) override { current_ = 0; }
    void DrawView(const CameraView& view, const SceneDrawList& scene) override;
    void DrawOverlay(const std::vector<Draw2D>& items) override { current_ += int(items.size()); }
    void EndFrame() override {
        last_ = current_;
        ++frames_;
    }
    bool Capture(const std::string&, int) override { return false; }
    int drawCalls() const { return last_; }   // in the last finished frame
    int frames() const { return frames_; }
    // Shadow maps a drawing backend would have rendered (not taken from its cache) so far.
    int shadowMapRenders() const { return shadowRenders_; }

private:
    int current_ = 0, last_ = 0, frames_ = 0;
    int shadowRenders_ = 0;
    uint64_t shadowKey_ = 0;
};

}  // namespace eng
