/*
 * Opens an SDL2 window with an OpenGL context and one game controller, and turns SDL events into
 * input pushes and pause messages. Open must succeed before the window is used; Close, which the
 * destructor also runs, undoes it. PumpEvents builds a Pump with the current pointer scale, drains
 * SDL's queue and sends events through the Handlers table to the handler methods, which convert
 * codes and coordinates before passing them to InputSystem. The focus, minimised, touch and
 * pointer lock flags outlive a call and decide how later events are read.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {

// Ranges are mapped by offset, so the matching KeyCode runs must stay contiguous and in SDL's
// order: SDL_SCANCODE_D is three past SDL_SCANCODE_A and becomes KeyCode::A + 3. SDL places 0
// after 9, so it needs its own case. Unmapped keys give None, which OnKey drops.
KeyCode MapKey(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return KeyCode(int(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return KeyCode(int(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s == SDL_SCANCODE_0) return KeyCode::Alpha0;
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return KeyCode(int(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return KeyCode(int(KeyCode::Keypad1) + (s - SDL_SCANCODE_KP_1));
    switch (s) {
        case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
        case SDL_SCANCODE_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDL_SCANCODE_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDL_SCANCODE_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDL_SCANCODE_KP_MINUS: return KeyCode::KeypadMinus;
        case SDL_SCANCODE_KP_PLUS: return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_CAPSLOCK: return KeyCode::CapsLock;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        case SDL_SCANCODE_PAUSE: return KeyCode::Pause;
        case SDL_SCANCODE_PRINTSCREEN: return KeyCode::Print;
        default: return KeyCode::None;
    }
}

// An unknown button clears ok and returns A only as a filler, so the caller must test ok before
// using the result.
GamepadButton MapPadButton(Uint8 b, bool& ok) {
    ok = true;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: ok = false; return GamepadButton::A;
    }
}

}  // namespace

Window::~Window() { Close(); }

// Builds SDL, window, context and controller in that order. When the window or context fails,
// SDL's message is copied into error before the cleanup, which could replace it, and the earlier
// steps are undone.
bool Window::Open(const WindowOptions& opt, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    // These attributes shape the window's pixel format and the context, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height, flags);
    if (!window_) {
        error = std::string("The window could not open: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("No OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SetVSync(1);
    mouseAsTouch_ = opt.mouseAsTouch;
    // Touch screens are read as touches, not as a mouse the system makes up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A failed open leaves pad_ null, so the loop tries the next controller. Finding none is not
    // an error: OnPadAdded can fill pad_ later.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && !pad_) pad_ = SDL_GameControllerOpen(i);
    return true;
}

// The controller and the context go before the window, and SDL_Quit comes last because the other
// calls need SDL. The pointers are nulled, so a second call, such as the destructor's after an
// explicit Close, releases nothing twice.
void Window::Close() {
    if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
    pad_ = nullptr;
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    window_ = nullptr;
}

// The flag must change together with SDL's relative mode: while it is set, OnMouseMotion sends
// deltas and OnMouseButton sends no position.
void Window::SetPointerLocked(bool locked) {
    pointerLocked_ = locked;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Holds the request to 0 to 4, where 0 turns waiting off. If the driver refuses 3, an interval of
// 1 is tried before giving up.
void Window::SetVSync(int count) {
    count = std::clamp(count, 0, 4);
    if (SDL_GL_SetSwapInterval(count) == 0) return;
    // Not every driver waits for more than one blank.
    if (count > 1 && SDL_GL_SetSwapInterval(1) == 0) return;
    // Static, so the warning appears at most once per process; a refused request for 0 neither
    // warns nor uses it up.
    static bool warned = false;
    if (count > 0 && !warned) Log::Warning("Vertical sync is not available here");
    warned = warned || count > 0;
}

float Window::dpi() const {
    float d = 0;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A failed query gives 96, and so does a density of zero or NaN, which !(d > 0) catches in one
    // test.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &d, nullptr, nullptr) != 0 || !(d > 0)) return 96;
    return d;
}

// Objects hear OnApplicationPause only on a real change, so a minimise followed by a focus loss
// sends it once. paused_ is set first, so code run by the broadcast already reads the new state.
void Window::SetPaused(Engine& engine, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine.BroadcastToAll("OnApplicationPause", Value(paused));
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

// What every event handler needs: the engine, its input layer and the pointer's scale.
struct Window::Pump {
    Engine& engine;
    InputSystem* input;
    Vec2 scale;      // window points to drawable pixels
    float height;    // drawable pixels
    bool running = true;
    // Flips y, as SDL counts down from the top. With scale 2 and height 1440, the point (100, 50)
    // becomes (200, 1340).
    Vec2 ToScreen(int x, int y) const { return Vec2(float(x) * scale.x, height - float(y) * scale.y); }
};

// The event-to-handler table: one handler per kind of SDL event.
const std::unordered_map<uint32_t, void (Window::*)(Window::Pump&, const SDL_Event&)>& Window::Handlers() {
    static const std::unordered_map<uint32_t, void (Window::*)(Pump&, const SDL_Event&)> table = {
        {SDL_QUIT, &Window::OnQuit},
        {SDL_WINDOWEVENT, &Window::OnWindowEvent},
        {SDL_KEYDOWN, &Window::OnKey},
        {SDL_KEYUP, &Window::OnKey},
        {SDL_TEXTINPUT, &Window::OnText},
        {SDL_MOUSEMOTION, &Window::OnMouseMotion},
        {SDL_MOUSEBUTTONDOWN, &Window::OnMouseButton},
        {SDL_MOUSEBUTTONUP, &Window::OnMouseButton},
        {SDL_FINGERDOWN, &Window::OnFinger},
        {SDL_FINGERMOTION, &Window::OnFinger},
        {SDL_FINGERUP, &Window::OnFinger},
        {SDL_MOUSEWHEEL, &Window::OnWheel},
        {SDL_CONTROLLERDEVICEADDED, &Window::OnPadAdded},
        {SDL_CONTROLLERBUTTONDOWN, &Window::OnPadButton},
        {SDL_CONTROLLERBUTTONUP, &Window::OnPadButton},
        {SDL_CONTROLLERAXISMOTION, &Window::OnPadAxis},
    };
    return table;
}

bool Window::PumpEvents(Engine& engine) {
    Pump p{engine, engine.GetSystem<InputSystem>(), Vec2(1), drawableSize().y};
    Vec2 d = drawableSize(), w = windowSize();
    // A window of 1280 by 720 points on 2560 by 1440 pixels gives a scale of 2; a zero size keeps
    // 1 and avoids dividing by zero.
    if (w.x > 0 && w.y > 0) p.scale = d / w;   // pointer positions in pixels, as the screen size is
    const auto& handlers = Handlers();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (eventFilter && eventFilter(&e)) continue;
        auto it = handlers.find(e.type);
        if (it != handlers.end()) (this->*(it->second))(p, e);
    }
    return p.running;
}

void Window::OnQuit(Pump& p, const SDL_Event&) { p.running = false; }

// Unpausing needs the window both focused and not minimised, so each event that clears one
// condition checks the other flag. If focus returns while minimized_ is still set, the pause lasts
// until the restore event.
void Window::OnWindowEvent(Pump& p, const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            // The releases of whatever is held now may never arrive once focus is gone, so held
            // state is dropped here instead of staying stuck.
            if (p.input) p.input->ReleaseAll();
            mouseTouchDown_ = false;
            fingers_.clear();
            p.engine.BroadcastToAll("OnApplicationFocus", Value(false));
            SetPaused(p.engine, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            p.engine.BroadcastToAll("OnApplicationFocus", Value(true));
            if (!minimized_) SetPaused(p.engine, false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            SetPaused(p.engine, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            if (focused_) SetPaused(p.engine, false);
            break;
        default: break;
    }
}

void Window::OnKey(Pump& p, const SDL_Event& e) {
    // Auto-repeat would otherwise push fresh presses, and would flip full screen again and again
    // while F11 is held.
    if (e.key.repeat) return;
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
        ToggleFullscreen();
        return;
    }
    KeyCode k = MapKey(e.key.keysym.scancode);
    if (p.input && k != KeyCode::None) p.input->PushKey(k, e.type == SDL_KEYDOWN);
}

void Window::OnText(Pump& p, const SDL_Event& e) {
    if (p.input) p.input->PushText(e.text.text);
}

void Window::OnMouseMotion(Pump& p, const SDL_Event& e) {
    if (!p.input || e.motion.which == SDL_TOUCH_MOUSEID) return;
    if (mouseAsTouch_) {
        // A phone has no hover: only a held button moves the finger.
        if (mouseTouchDown_) p.input->PushTouch(0, p.ToScreen(e.motion.x, e.motion.y), true);
    } else if (pointerLocked_) {
        // SDL's yrel grows downward, so it is negated to match ToScreen. No height is added,
        // because this is a movement and not a position.
        p.input->PushPointerDelta(Vec2(float(e.motion.xrel) * p.scale.x, float(-e.motion.yrel) * p.scale.y));
    } else {
        p.input->PushPointer(p.ToScreen(e.motion.x, e.motion.y));
    }
}

void Window::OnMouseButton(Pump& p, const SDL_Event& e) {
    if (!p.input || e.button.which == SDL_TOUCH_MOUSEID) return;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Only the left button stands in for a finger, as touch 0, and mouseTouchDown_ lets
    // OnMouseMotion send drags until the release. Other buttons continue below as mouse buttons.
    if (mouseAsTouch_ && e.button.button == SDL_BUTTON_LEFT) {
        mouseTouchDown_ = down;
        p.input->PushTouch(0, p.ToScreen(e.button.x, e.button.y), down);
        return;
    }
    // SDL numbers left 1, middle 2 and right 3, while here right is 1 and middle 2. Extra buttons
    // shift down by one, so SDL's 4 becomes 3.
    int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
            : e.button.button == SDL_BUTTON_MIDDLE ? 2 : int(e.button.button) - 1;
    if (!pointerLocked_) p.input->PushPointer(p.ToScreen(e.button.x, e.button.y));
    if (b >= 0 && b < kMouseButtons) p.input->PushMouseButton(b, down);
}

void Window::OnFinger(Pump& p, const SDL_Event& e) {
    if (!p.input) return;
    auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
    // A motion or lift of an unknown finger, such as one cleared by a focus loss, is dropped; only
    // a new touch gets an id.
    if (it == fingers_.end()) {
        if (e.type != SDL_FINGERDOWN) return;
        // The search takes the lowest free id: with 1 and 2 down, lifting 1 makes the next finger
        // 1 again, so ids stay small.
        int id = 1;   // 0 is the mouse standing in for a finger
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
        it = fingers_.emplace(static_cast<long long>(e.tfinger.fingerId), id).first;
    }
    Vec2 d = drawableSize();
    // SDL gives finger positions as fractions of the window with y down: on 1920 by 1080 pixels,
    // (0.5, 0.25) becomes (960, 810).
    Vec2 at(e.tfinger.x * d.x, (1 - e.tfinger.y) * d.y);
    bool down = e.type != SDL_FINGERUP;
    p.input->PushTouch(it->second, at, down);
    if (!down) fingers_.erase(it);
}

void Window::OnWheel(Pump& p, const SDL_Event& e) {
    if (p.input) p.input->PushWheel(Vec2(float(e.wheel.x), float(e.wheel.y)));
}

void Window::OnPadAdded(Pump&, const SDL_Event& e) {
    // For this event, which is a device index, as SDL_GameControllerOpen expects. SDL also
    // announces controllers present at startup, so the check keeps the one already open.
    if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
}

void Window::OnPadButton(Pump& p, const SDL_Event& e) {
    bool ok;
    GamepadButton b = MapPadButton(e.cbutton.button, ok);
    if (p.input && ok) p.input->PushGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
}

void Window::OnPadAxis(Pump& p, const SDL_Event& e) {
    // The cast below keeps SDL's number, so GamepadAxis must list its axes in SDL's order.
    if (!p.input || e.caxis.axis >= kGamepadAxes) return;
    float v = float(e.caxis.value) / 32767.0f;
    // SDL's sticks grow downward; ours grow upward.
    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    // SDL's range is -32768 to 32767, so a full negative value divides to just below -1 and needs
    // the clamp.
    p.input->PushGamepadAxis(GamepadAxis(e.caxis.axis), std::max(-1.0f, std::min(1.0f, v)));
}

}  // namespace eng
