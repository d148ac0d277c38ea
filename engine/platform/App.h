#pragma once
// The game's main loops. Windowed: the SDL window, the OpenGL renderer, sound through OpenAL
// (the engine was made with headless off), the developer overlay, pointer lock for mouse look,
// pausing while the window is in the background, and `--screenshot`. Headless: the frames
// alone, for tests, bots and machines without a display.
#include <optional>

namespace eng {

class Console;
class Engine;
struct AppArgs;

// True when a display server is named in the environment.
bool HasDisplay();

// Runs until the player quits, or for `frames` frames (120 with a screenshot), then writes the
// screenshot. Returns the exit code, or nullopt when no window or renderer could be made: the
// caller then runs headless.
std::optional<int> RunWindowed(Engine& engine, Console& console, const AppArgs& args);

// `frames` frames (300 by default) at real time, or as fast as it goes with a fixed step.
void RunHeadless(Engine& engine, const AppArgs& args);

}  // namespace eng
