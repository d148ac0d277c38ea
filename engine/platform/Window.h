#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, keyboard, mouse, gamepad and
// window events fed to the input layer, pointer lock for mouse look, full screen on F11, and
// the main loop that drives the engine frame. A phone build replaces this file only.
#include <functional>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace eng {

class Engine;

struct WindowOptions {
    std::string title = "clownhouse";
    int width = 1280, height = 720;
    bool hidden = false;        // an off-screen window (screenshots under Xvfb)
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;

    bool Open(const WindowOptions& opt, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Hands window, keyboard, mouse and gamepad events to the input layer; false once the
    // player closed the window.
    bool PumpEvents(Engine& engine);
    void Present();
    void SetPointerLocked(bool locked);
    bool pointerLocked() const { return pointerLocked_; }
    void ToggleFullscreen();
    void SetVSync(int count);
    bool focused() const { return focused_; }
    Vec2 drawableSize() const;     // pixels
    Vec2 windowSize() const;       // points
    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }

    // Called for every SDL event before the input layer sees it (the overlay takes its keys).
    // Returning true swallows the event.
    std::function<bool(const void* sdlEvent)> eventFilter;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* pad_ = nullptr;
    bool pointerLocked_ = false;
    bool focused_ = true;
    bool fullscreen_ = false;
};

}  // namespace eng
