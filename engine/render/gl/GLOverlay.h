#pragma once
// The 2D overlay: retained UI and GUI pass items drawn with Dear ImGui's draw lists and its
// OpenGL renderer, in screen pixels, with DejaVu Sans (ImGui's built-in font when the file is
// not installed). The ImGui context, its platform and renderer back ends belong to the window
// layer; the overlay only needs a frame begun (ImGui::NewFrame) when it draws.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Draw2D.h"

struct ImFont;

namespace eng::gl {

class TextureCache;

// Adds the overlay's fonts to the current ImGui context's atlas: call once, before the
// renderer back end builds its font texture. False when the fonts file was missing.
bool AddOverlayFonts();
// The font of the developer windows.
ImFont* DeveloperFont();

class Program;

// The overlay as last drawn, in a texture of the frame's size: while its triangles stay the
// same (a HUD mostly does), a frame puts the texture over the scene where the overlay has
// pixels instead of drawing every glyph and its outline again. Software GL pays for every
// blended pixel, and an outlined text is nine of them.
class OverlayCache {
public:
    OverlayCache();
    ~OverlayCache();
    OverlayCache(const OverlayCache&) = delete;
    OverlayCache& operator=(const OverlayCache&) = delete;
    bool Build(std::string& error);
    // One composite into the bound framebuffer, so that its program is compiled before the
    // first frame.
    void WarmUp();
    // The overlay as last drawn over the bound framebuffer, width x height pixels.
    void Composite(int width, int height);
    long hits = 0, misses = 0;

private:
    friend int DrawOverlay(const std::vector<Draw2D>&, int, int, TextureCache&, OverlayCache*, bool*);
    std::unique_ptr<Program> composite_;
    GLuint fbo_ = 0, tex_ = 0, vao_ = 0, vbo_ = 0;
    int w_ = 0, h_ = 0;
    uint64_t key_ = 0;
    std::vector<float> quads_;   // x, y, u, v of the tiles the overlay touches
};

// Draws `items` into the bound framebuffer, which is width x height pixels, through `cache`
// when given. Returns the number of items drawn. With `deferred`, nothing goes into the bound
// framebuffer: an overlay held in the cache is left for the caller to put over the frame
// (with Composite) and *deferred says so; one that the cache cannot hold
// returns -1, for the caller to draw without the cache.
int DrawOverlay(const std::vector<Draw2D>& items, int width, int height, TextureCache& textures, OverlayCache* cache = nullptr,
                bool* deferred = nullptr);

}  // namespace eng::gl
