#pragma once
// The loading scene's loader: takes the scene named under "TOLVSceneToLoadName", clears the key
// (a later start never replays an old request) and loads the scene behind the loading screen.
// With no name stored the main menu comes.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/services/LoadingScreen.h"

class LoadSceneOnStart : public eng::Behaviour {
    ENG_CLASS(LoadSceneOnStart, eng::Behaviour)
public:
    eng::Ref<eng::LoadingScreen> Loader;
    std::string FallbackScene = "MainMenu";

    void Start() override;

    // The scene to load, read and cleared.
    static std::string TakeSceneToLoad(const std::string& fallback);
};
