/*
 * Checks and stores the screen size, and puts the shared static fields back to their defaults.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"

namespace eng {

bool Screen::SetResolution(int w, int h, bool fullscreen) {
    // Tested before anything is written, so a refused call keeps the old size.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) {
        Log::Error("Screen: {}x{} is not a usable resolution", w, h);
        return false;
    }
    width = w;
    height = h;
    fullScreen = fullscreen;
    return true;
}

void Screen::Reset() {
    width = 1280;
    height = 720;
    dpi = 96;
    fullScreen = false;
    targetFrameRate = -1;
}

}  // namespace eng
