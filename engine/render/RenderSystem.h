#pragma once
// The render system: each frame it gathers the enabled cameras, mesh renderers, lights, lines
// and particles of the scene and hands them to the backend (null headless, OpenGL with a
// window). It also advances the particles (step 7), resets fog and ambient light for each
// scene and applies the scene file's `render:` settings.
#include <chrono>
#include <memory>
#include <unordered_set>

#include "engine/render/DynamicResolution.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Engine.h"

namespace eng {

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    int Order() const override { return 50; }   // after the GUI system hands over its overlay
    void Animate(float dt) override;
    void Render() override;
    void EndGUI() override;
    void SceneLoaded(const Value& settings) override;

    RenderBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<RenderBackend> b);
    // Retained UI and GUI items for this frame, drawn on top of the views.
    void SubmitOverlay(const std::vector<Draw2D>& items);

    const SceneDrawList& drawList() const { return list_; }   // gathered in the last frame
    const std::vector<CameraView>& views() const { return views_; }

    static RenderSystem* Current();
    // The share of the screen the scene was drawn at in the last frame (dynamic resolution).
    float renderScale() const { return resolution_.scale(); }

private:
    void Gather();
    void GatherRooms();
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    SceneDrawList list_;
    std::vector<CameraView> views_;
    bool frameOpen_ = false;
    DynamicResolution resolution_;
    std::chrono::steady_clock::time_point lastFrame_{};
    float loggedScale_ = 1;
    bool warnedRooms_ = false;
    std::unordered_set<const void*> warnedPortals_;   // portals already said to lie in no room or in too many
};

}  // namespace eng
