/*
 * Starts the fading loader with the scene name set on this component, without touching the stored
 * scene request.
 */
#include "game/menus/LoadCustomSceneOnStartWithSceneName.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void LoadCustomSceneOnStartWithSceneName::Start() {
    ASyncSceneLoader* loader = Loader.get();
    if (!loader) loader = GetComponent<ASyncSceneLoader>();
    // There is no direct switch here, unlike in LoadCustomSceneOnStart: without a loader the error
    // is logged and the current scene stays.
    if (!loader) {
        Log::Error("LoadCustomSceneOnStartWithSceneName: no loader; \"{}\" is not loaded", SceneName);
        return;
    }
    loader->DemoSceneLoadAsync(SceneName);
}

ENG_REGISTER(LoadCustomSceneOnStartWithSceneName)
void LoadCustomSceneOnStartWithSceneName::Bind(ClassBuilder<LoadCustomSceneOnStartWithSceneName>& c) {
    c.field("SceneName", &LoadCustomSceneOnStartWithSceneName::SceneName)
        .field("Loader", &LoadCustomSceneOnStartWithSceneName::Loader);
}
