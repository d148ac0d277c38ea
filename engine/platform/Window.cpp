#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {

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

bool Window::Open(const WindowOptions& opt, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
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
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && !pad_) pad_ = SDL_GameControllerOpen(i);
    return true;
}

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

void Window::SetPointerLocked(bool locked) {
    pointerLocked_ = locked;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetVSync(int count) {
    count = std::clamp(count, 0, 4);
    if (SDL_GL_SetSwapInterval(count) == 0) return;
    // Not every driver waits for more than one blank.
    if (count > 1 && SDL_GL_SetSwapInterval(1) == 0) return;
    static bool warned = false;
    if (count > 0 && !warned) Log::Warning("Vertical sync is not available here");
    warned = warned || count > 0;
}

float Window::dpi() const {
    float d = 0;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &d, nullptr, nullptr) != 0 || !(d > 0)) return 96;
    return d;
}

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

bool Window::PumpEvents(Engine& engine) {
    InputSystem* input = engine.GetSystem<InputSystem>();
    bool running = true;
    Vec2 scale(1);
    {
        Vec2 d = drawableSize(), w = windowSize();
        if (w.x > 0 && w.y > 0) scale = d / w;   // pointer positions in pixels, as the screen size is
    }
    float height = drawableSize().y;
    auto toScreen = [&](int x, int y) { return Vec2(float(x) * scale.x, height - float(y) * scale.y); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (eventFilter && eventFilter(&e)) continue;
        switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        if (input) input->ReleaseAll();
                        mouseTouchDown_ = false;
                        fingers_.clear();
                        engine.BroadcastToAll("OnApplicationFocus", Value(false));
                        SetPaused(engine, true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        engine.BroadcastToAll("OnApplicationFocus", Value(true));
                        if (!minimized_) SetPaused(engine, false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        SetPaused(engine, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimized_ = false;
                        if (focused_) SetPaused(engine, false);
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                    ToggleFullscreen();
                    break;
                }
                KeyCode k = MapKey(e.key.keysym.scancode);
                if (input && k != KeyCode::None) input->PushKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                if (input) input->PushText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                if (!input || e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (mouseAsTouch_) {
                    // A phone has no hover: only a held button moves the finger.
                    if (mouseTouchDown_) input->PushTouch(0, toScreen(e.motion.x, e.motion.y), true);
                } else if (pointerLocked_) {
                    input->PushPointerDelta(Vec2(float(e.motion.xrel) * scale.x, float(-e.motion.yrel) * scale.y));
                } else {
                    input->PushPointer(toScreen(e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (!input || e.button.which == SDL_TOUCH_MOUSEID) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (mouseAsTouch_ && e.button.button == SDL_BUTTON_LEFT) {
                    mouseTouchDown_ = down;
                    input->PushTouch(0, toScreen(e.button.x, e.button.y), down);
                    break;
                }
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2 : int(e.button.button) - 1;
                if (!pointerLocked_) input->PushPointer(toScreen(e.button.x, e.button.y));
                if (b >= 0 && b < kMouseButtons) input->PushMouseButton(b, down);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!input) break;
                auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
                if (it == fingers_.end()) {
                    if (e.type != SDL_FINGERDOWN) break;
                    int id = 1;   // 0 is the mouse standing in for a finger
                    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
                    it = fingers_.emplace(static_cast<long long>(e.tfinger.fingerId), id).first;
                }
                Vec2 d = drawableSize();
                Vec2 p(e.tfinger.x * d.x, (1 - e.tfinger.y) * d.y);
                bool down = e.type != SDL_FINGERUP;
                input->PushTouch(it->second, p, down);
                if (!down) fingers_.erase(it);
                break;
            }
            case SDL_MOUSEWHEEL:
                if (input) input->PushWheel(Vec2(float(e.wheel.x), float(e.wheel.y)));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                bool ok;
                GamepadButton b = MapPadButton(e.cbutton.button, ok);
                if (input && ok) input->PushGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                if (!input || e.caxis.axis >= kGamepadAxes) break;
                float v = float(e.caxis.value) / 32767.0f;
                // SDL's sticks grow downward; ours grow upward.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
                input->PushGamepadAxis(GamepadAxis(e.caxis.axis), std::max(-1.0f, std::min(1.0f, v)));
                break;
            }
            default: break;
        }
    }
    return running;
}

}  // namespace eng
