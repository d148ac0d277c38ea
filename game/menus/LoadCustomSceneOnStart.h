#pragma once
// A loading scene's loader on the fading loader: takes the scene named under
// "TOLVSceneToLoadName" (and clears the key, as LoadSceneOnStart does) and hands it to `Loader`.
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/menus/ASyncSceneLoader.h"

class LoadCustomSceneOnStart : public eng::Behaviour {
    ENG_CLASS(LoadCustomSceneOnStart, eng::Behaviour)
public:
    eng::Ref<ASyncSceneLoader> Loader;   // its own object's when unset
    std::string FallbackScene = "MainMenu";

    void Start() override;
};
