#pragma once
// The application's name and version, and the title its window shows: the name and what the
// current scene calls itself (a scene that says nothing shows its file name).
#include <string>

#ifndef CLOWNHOUSE_VERSION
#define CLOWNHOUSE_VERSION "0.0.0"
#endif

namespace eng {

struct AppInfo {
    static constexpr const char* kName = "Clown House";
    static constexpr const char* kVersion = CLOWNHOUSE_VERSION;

    // What the scene `scene` is called in the title; set by the scene as it starts.
    static void SetSceneTitle(const std::string& scene, const std::string& title);
    // "Clown House - Main Menu" for the current scene.
    static std::string WindowTitle();

    // The game asks to end (its quit buttons); the main loop stops after the frame.
    static void Quit();
    static bool quitRequested();
};

}  // namespace eng
