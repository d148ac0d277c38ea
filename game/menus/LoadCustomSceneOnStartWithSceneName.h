#pragma once
// Loads the configured scene behind the fading loader as the scene starts.
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/menus/ASyncSceneLoader.h"

class LoadCustomSceneOnStartWithSceneName : public eng::Behaviour {
    ENG_CLASS(LoadCustomSceneOnStartWithSceneName, eng::Behaviour)
public:
    std::string SceneName;
    eng::Ref<ASyncSceneLoader> Loader;   // its own object's when unset

    void Start() override;
};
