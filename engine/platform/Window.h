#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, keyboard, mouse, gamepad, touch
// and window events fed to the input layer, pointer lock for mouse look, full screen on F11.
// Pointer positions reach the input layer in pixels from the bottom left, as the screen is.
// A phone build replaces this file and App.cpp only.
#include <functional>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class Engine;

struct WindowOptions {
    std::string title = "clownhouse";
    int width = 1280, height = 720;
    bool hidden = false;        // an off-screen window
    bool mouseAsTouch = false;  // the left button and its drags are a finger (--touch)
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;

    bool Open(const WindowOptions& opt, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Hands window, keyboard, mouse, touch and gamepad events to the input layer; false once
    // the player closed the window. Losing the focus or minimising pauses the game:
    // OnApplicationFocus and OnApplicationPause go to every object, and paused() turns true.
    bool PumpEvents(Engine& engine);
    bool paused() const { return paused_; }
    void Present();
    void SetPointerLocked(bool locked);
    bool pointerLocked() const { return pointerLocked_; }
    void ToggleFullscreen();
    void SetVSync(int count);
    bool focused() const { return focused_; }
    bool minimized() const { return minimized_; }
    bool fullscreen() const { return fullscreen_; }
    float dpi() const;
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
    bool minimized_ = false;
    bool fullscreen_ = false;
    bool mouseAsTouch_ = false;
    bool mouseTouchDown_ = false;
    std::map<long long, int> fingers_;   // SDL finger ids to the input layer's small touch ids
    bool paused_ = false;
    void SetPaused(Engine& engine, bool paused);

    // Event handling is a table from the SDL event type to one of these.
    struct Pump;
    static const std::unordered_map<uint32_t, void (Window::*)(Pump&, const SDL_Event&)>& Handlers();
    void OnQuit(Pump& p, const SDL_Event& e);
    void OnWindowEvent(Pump& p, const SDL_Event& e);
    void OnKey(Pump& p, const SDL_Event& e);
    void OnText(Pump& p, const SDL_Event& e);
    void OnMouseMotion(Pump& p, const SDL_Event& e);
    void OnMouseButton(Pump& p, const SDL_Event& e);
    void OnFinger(Pump& p, const SDL_Event& e);
    void OnWheel(Pump& p, const SDL_Event& e);
    void OnPadAdded(Pump& p, const SDL_Event& e);
    void OnPadButton(Pump& p, const SDL_Event& e);
    void OnPadAxis(Pump& p, const SDL_Event& e);
};

}  // namespace eng
