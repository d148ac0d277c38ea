#pragma once
// Scene changes. Every change between the game's screens goes through LoadLevel, which hands the
// target to the loading scene; only the first scene and the back keys switch directly.
#include <string>

class TOLVApplication {
public:
    static constexpr const char* kLoadingScene = "TOLVInGameLoadingAnimated";
    static inline int MainMenuDisplayCount = 0;   // main-menu displays during this run

    // Stores `name` under "TOLVSceneToLoadName" and switches to the loading scene.
    static void LoadLevel(const std::string& name);
    // Switches to `name` without the loading scene.
    static void SwitchDirectly(const std::string& name);
};
