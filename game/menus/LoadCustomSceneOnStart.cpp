/*
 * Hands the stored scene request to the fading loader as the scene starts. It shares
 * TakeSceneToLoad with LoadSceneOnStart, so whichever of the two runs first uses up the request.
 */
#include "game/menus/LoadCustomSceneOnStart.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/menus/LoadSceneOnStart.h"
#include "game/menus/TOLVApplication.h"

using namespace eng;

void LoadCustomSceneOnStart::Start() {
    // Taken before the loader is looked up, so the key is cleared on the direct switch as well.
    std::string name = LoadSceneOnStart::TakeSceneToLoad(FallbackScene);
    ASyncSceneLoader* loader = Loader.get();
    if (!loader) loader = GetComponent<ASyncSceneLoader>();
    if (!loader) {
        Log::Warning("LoadCustomSceneOnStart: no loader; switching to {} directly", name);
        TOLVApplication::SwitchDirectly(name);
        return;
    }
    loader->DemoSceneLoadAsync(name);
}

ENG_REGISTER(LoadCustomSceneOnStart)
void LoadCustomSceneOnStart::Bind(ClassBuilder<LoadCustomSceneOnStart>& c) {
    c.field("Loader", &LoadCustomSceneOnStart::Loader).field("FallbackScene", &LoadCustomSceneOnStart::FallbackScene);
}
