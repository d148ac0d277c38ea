/*
 * Keeps the scene's title and the quit request in file-level variables that the static calls
 * share, and builds the window title from them.
 */
#include "engine/platform/AppInfo.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {
std::string gScene, gTitle;
bool gQuit = false;
}

void AppInfo::SetSceneTitle(const std::string& scene, const std::string& title) {
    gScene = scene;
    gTitle = title;
}

std::string AppInfo::WindowTitle() {
    Engine* e = Engine::CurrentOrNull();
    std::string scene = e ? e->sceneName() : std::string();
    // The stored title counts only while its scene is current; otherwise the scene's own name
    // shows.
    std::string shown = scene == gScene && !gTitle.empty() ? gTitle : scene;
    return shown.empty() ? std::string(kName) : std::string(kName) + " - " + shown;
}

void AppInfo::Quit() {
    Log::Info("Quit requested");
    gQuit = true;
}
bool AppInfo::quitRequested() { return gQuit; }

}  // namespace eng
