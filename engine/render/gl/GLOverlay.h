#pragma once
// The 2D overlay: retained UI and GUI pass items drawn with Dear ImGui's draw lists and its
// OpenGL renderer, in screen pixels, with DejaVu Sans (ImGui's built-in font when the file is
// not installed). The ImGui context, its platform and renderer back ends belong to the window
// layer; the overlay only needs a frame begun (ImGui::NewFrame) when it draws.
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

// Draws `items` into the bound framebuffer, which is width x height pixels. Returns the number
// of items drawn.
int DrawOverlay(const std::vector<Draw2D>& items, int width, int height, TextureCache& textures);

}  // namespace eng::gl
