/*
 * Checks the file name, builds the full path and has the current render system's backend write the
 * picture; each failure is logged and returns false.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace eng {

bool ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    // Two dots in a row are refused anywhere, even in "a..b.png".
    if (path.empty() || path.find("..") != std::string::npos) {
        Log::Error("ScreenCapture: \"{}\" is not a file name for a screenshot", path);
        return false;
    }
    std::string full = path.front() == '/' ? path : Files::PersistentDataDir() + "/" + path;
    // A superSize of 0 becomes 1, and 20 becomes 8.
    superSize = std::clamp(superSize, 1, 8);
    RenderSystem* rs = RenderSystem::Current();
    if (!rs || !rs->backend().drawsPixels()) {
        Log::Info("ScreenCapture: nothing is drawn headless, {} not written", full);
        return false;
    }
    if (!rs->backend().Capture(full, superSize)) {
        Log::Error("ScreenCapture: {} could not be written", full);
        return false;
    }
    return true;
}

}  // namespace eng
