/*
 * Takes the stored scene request and loads it behind a loading screen, or switches directly when
 * there is none. TakeSceneToLoad is static so that LoadCustomSceneOnStart can use the same
 * read-and-clear step.
 */
#include "game/menus/LoadSceneOnStart.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/TOLVApplication.h"

using namespace eng;

std::string LoadSceneOnStart::TakeSceneToLoad(const std::string& fallback) {
    // Read first, then cleared: the other order would lose the request. An empty string stands for
    // no request, so clearing the key makes the next call return the fallback.
    std::string name = PrefKeys::TOLVSceneToLoadName.Get();
    PrefKeys::TOLVSceneToLoadName.Set("");
    if (name.empty()) {
        Log::Warning("No scene to load is stored; loading {}", fallback);
        return fallback;
    }
    return name;
}

void LoadSceneOnStart::Start() {
    Log::Info("Executing WithoudLoading With Delay");
    std::string name = TakeSceneToLoad(FallbackScene);
    LoadingScreen* loader = Loader.get();
    if (!loader) loader = gameObject().GetComponent<LoadingScreen>();
    if (!loader) {
        Log::Warning("LoadSceneOnStart: no loading screen; switching to {} directly", name);
        TOLVApplication::SwitchDirectly(name);
        return;
    }
    loader->Load(name);
}

ENG_REGISTER(LoadSceneOnStart)
void LoadSceneOnStart::Bind(ClassBuilder<LoadSceneOnStart>& c) {
    c.field("Loader", &LoadSceneOnStart::Loader).field("FallbackScene", &LoadSceneOnStart::FallbackScene);
}
