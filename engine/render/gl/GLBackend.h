#pragma once
// The OpenGL 3.3 core backend. Each camera draws into a linear HDR target (multisampled at the
// quality level's anti-aliasing): a shadow map for the shadow-casting spot light nearest the
// camera (the flashlight), then meshes with forward lighting of up to eight lights, fog and
// emission, transparent meshes, lines and particles. A post pass resolves it into the frame:
// depth blur, bloom, colour grade, vignette, tone mapping and the sRGB encoding. The overlay
// goes on top. The finished frame is kept for screen captures and shown on the window.
//
// Needs a current OpenGL 3.3 core context, made by the window layer.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace eng {

struct GLStats {
    int drawCalls = 0;       // in the last finished frame
    int overlayItems = 0;
    int lights = 0;
    bool shadowMap = false;
    int shadowRenders = 0;   // shadow maps drawn, not taken from the cache
    int samples = 0;         // anti-aliasing in force
};

class GLRenderBackend : public RenderBackend {
public:
    // Null with the reason when the context lacks what the backend needs.
    static std::unique_ptr<GLRenderBackend> Create(std::string& error);
    ~GLRenderBackend() override;

    const char* name() const override { return "OpenGL"; }
    bool drawsPixels() const override { return true; }
    void BeginFrame(const FrameInfo& frame) override;
    void DrawView(const CameraView& view, const SceneDrawList& scene) override;
    void DrawOverlay(const std::vector<Draw2D>& items) override;
    void EndFrame() override;
    bool Capture(const std::string& path, int superSize) override;

    // Copies the last finished frame to the window's framebuffer of that size.
    void Present(int width, int height);
    const GLStats& stats() const;
    std::string renderer() const;   // GL vendor, renderer and version

    struct Impl;

private:
    GLRenderBackend();
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
