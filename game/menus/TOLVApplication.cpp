/*
 * Changes scenes either through the loading scene, with the target left in a preference, or
 * directly.
 */
#include "game/menus/TOLVApplication.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void TOLVApplication::LoadLevel(const std::string& name) {
    // Returns before the preference is written, so the earlier target survives.
    if (name.empty()) {
        Log::Warning("TOLVApplication.LoadLevel: no scene named; staying");
        return;
    }
    PrefKeys::TOLVSceneToLoadName.Set(name);
    Engine::Current().LoadScene(kLoadingScene);
}

void TOLVApplication::SwitchDirectly(const std::string& name) { Engine::Current().LoadScene(name); }
