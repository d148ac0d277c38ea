/*
 * Update folds each frame time into a running average, and OnGUI draws the text that Text builds
 * from it.
 */
#include "game/devtools/FPSDisplay.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"

using namespace eng;

// Each frame closes a tenth of the gap to the newest time: from 0.020 s, a frame of 0.030 s gives
// 0.021. Unscaled time keeps this going while the game is held at time scale 0.
void FPSDisplay::Update() { deltaTime += (Time::unscaledDeltaTime - deltaTime) * 0.1f; }

std::string FPSDisplay::Text() const {
    // Before the first frame there is no rate to show.
    const float fps = deltaTime > 0 ? 1 / deltaTime : 0;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000, fps);
}

void FPSDisplay::OnGUI() {
    // Integer arithmetic: a height of 1080 gives 21.
    const int h = Screen::height * 2 / 100;
    GUIStyle style;
    style.alignment = TextAnchor::UpperLeft;
    style.fontSize = h;
    style.textColor = Color(0, 0, 0.5f, 1);
    GUI::Label(Rect(0, 0, float(Screen::width), float(h)), Text(), style);
}

ENG_REGISTER(FPSDisplay)
void FPSDisplay::Bind(ClassBuilder<FPSDisplay>& c) { c.field("deltaTime", &FPSDisplay::deltaTime); }
