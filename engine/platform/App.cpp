#include "engine/platform/App.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/console/Overlay.h"
#include "engine/core/Interrupt.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Args.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GLBackend.h"
#include "engine/render/gl/GLOverlay.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;
constexpr long kScreenshotFrames = 120;

void StyleOverlay() {
    ImGui::StyleColorsDark();
    ImGuiStyle& s = ImGui::GetStyle();
    s.WindowRounding = 4;
    s.FrameRounding = 3;
    s.ScrollbarRounding = 3;
    s.WindowBorderSize = 1;
    s.Colors[ImGuiCol_WindowBg] = ImVec4(0.06f, 0.055f, 0.06f, 1);
    s.Colors[ImGuiCol_TitleBgActive] = ImVec4(0.32f, 0.08f, 0.08f, 1);
    s.Colors[ImGuiCol_Header] = ImVec4(0.35f, 0.12f, 0.12f, 0.6f);
    s.Colors[ImGuiCol_HeaderHovered] = ImVec4(0.5f, 0.16f, 0.16f, 0.8f);
    s.Colors[ImGuiCol_HeaderActive] = ImVec4(0.6f, 0.2f, 0.2f, 1);
}

// Whether a press at this window point lands on something the game's menus take.
bool OnInterface(Vec2 screen, Vec2 gui) {
    if (EventSystem* es = EventSystem::Current(); es && es->RaycastTop(screen).object) return true;
    for (const Draw2D& d : GUI::Record()) {
        bool control = d.kind == Draw2D::Kind::Button || d.kind == Draw2D::Kind::Toggle ||
                       d.kind == Draw2D::Kind::TextField || d.kind == Draw2D::Kind::TextArea;
        if (control && d.rect.Contains(gui)) return true;
    }
    return false;
}

// Everything made around the engine for a windowed run, torn down in the right order: the
// renderer's GL objects before the context, ImGui before the window.
struct Session {
    Window window;
    RenderSystem* render = nullptr;
    bool imgui = false, imguiSdl = false, imguiGl = false;
    ~Session() {
        if (render) render->SetBackend(nullptr);
        if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
        if (imguiSdl) ImGui_ImplSDL2_Shutdown();
        if (imgui) ImGui::DestroyContext();
        window.Close();
    }
};

}  // namespace

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

void RunHeadless(Engine& engine, const AppArgs& args) {
    long frames = args.frames >= 0 ? args.frames : 300;
    if (args.fixedDt > 0) {
        for (long k = 0; k < frames && !AppInfo::quitRequested() && !Interrupt::Requested(); ++k) engine.Frame(args.fixedDt);
        return;
    }
    auto next = Clock::now();
    auto last = next;
    for (long k = 0; k < frames && !AppInfo::quitRequested() && !Interrupt::Requested(); ++k) {
        auto now = Clock::now();
        engine.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
}

std::optional<int> RunWindowed(Engine& engine, Console& console, const AppArgs& args) {
    Session s;
    WindowOptions wo;
    wo.width = args.width;
    wo.height = args.height;
    wo.mouseAsTouch = args.touch;
    std::string error;
    if (!s.window.Open(wo, error)) {
        std::fprintf(stderr, "%s: running headless.\n", error.c_str());
        return std::nullopt;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    s.imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // the overlay keeps no files
    io.LogFilename = nullptr;
    StyleOverlay();
    gl::AddOverlayFonts();
    s.imguiSdl = ImGui_ImplSDL2_InitForOpenGL(s.window.handle(), s.window.glContext());
    s.imguiGl = ImGui_ImplOpenGL3_Init("#version 330");
    std::unique_ptr<GLRenderBackend> backend = s.imguiGl ? GLRenderBackend::Create(error) : nullptr;
    if (!backend) {
        std::fprintf(stderr, "No OpenGL drawing (%s): running headless.\n", s.imguiGl ? error.c_str() : "the GUI renderer did not start");
        return std::nullopt;
    }
    GLRenderBackend* renderer = backend.get();
    s.render = engine.GetSystem<RenderSystem>();
    s.render->SetBackend(std::move(backend));
    InputSystem* input = engine.GetSystem<InputSystem>();
    AudioSystem* audio = engine.GetSystem<AudioSystem>();
    Log::Info("Window {}x{} pixels; {}; sound: {}", int(s.window.drawableSize().x), int(s.window.drawableSize().y),
              renderer->renderer(), audio ? audio->backend().name() : "none");

    Overlay overlay(engine, console);
    bool wantLock = false;               // what the player's clicks, Escape and the game asked for
    CursorLockMode gameLock = Cursor::lockState;
    bool swallowClickUp = false, swallowBackquote = false;

    s.window.eventFilter = [&](const void* p) -> bool {
        const SDL_Event& e = *static_cast<const SDL_Event*>(p);
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_GRAVE && !e.key.repeat) {
            overlay.Toggle();
            if (overlay.open() && input) input->ReleaseAll();
            swallowBackquote = true;
            return true;
        }
        if (e.type == SDL_TEXTINPUT && swallowBackquote && std::strcmp(e.text.text, "`") == 0) {
            swallowBackquote = false;
            return true;
        }
        if (overlay.open()) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            bool window = e.type == SDL_QUIT || e.type == SDL_WINDOWEVENT ||
                          (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11);
            return !window;   // the game gets nothing else while the overlay is open
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE && s.window.pointerLocked()) {
            // The pointer goes back to the player; the key still reaches the game (PauseMenu).
            wantLock = false;
            Cursor::lockState = gameLock = CursorLockMode::None;
            return false;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
            !s.window.pointerLocked() && !args.touch) {
            Vec2 d = s.window.drawableSize(), w = s.window.windowSize();
            Vec2 scale = w.x > 0 && w.y > 0 ? d / w : Vec2(1);
            Vec2 gui(float(e.button.x) * scale.x, float(e.button.y) * scale.y);
            if (!OnInterface(Vec2(gui.x, d.y - gui.y), gui)) {
                // A click into the game takes the pointer for mouse look and is not a shot.
                wantLock = true;
                Cursor::lockState = gameLock = CursorLockMode::Locked;
                swallowClickUp = true;
                return true;
            }
        }
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && swallowClickUp) {
            swallowClickUp = false;
            return true;
        }
        return false;
    };

    bool limited = args.frames >= 0 || !args.screenshot.empty();
    long frameLimit = args.frames >= 0 ? args.frames : !args.screenshot.empty() ? kScreenshotFrames : -1;
    int vsync = -1;
    bool silenced = false;
    Vec2 firstSize = s.window.drawableSize();
    int shownW = int(firstSize.x), shownH = int(firstSize.y);   // what the Screen said last frame
    bool shownFull = s.window.fullscreen();
    Screen::width = shownW;
    Screen::height = shownH;
    Screen::fullScreen = shownFull;
    long frame = 0;
    auto start = Clock::now(), last = start;
    double fpsTime = 0;
    int fpsFrames = 0;
    float fps = 0;
    int exitCode = 0;
    std::string title;
    while ((frameLimit < 0 || frame < frameLimit) && !Interrupt::Requested()) {
        if (!s.window.PumpEvents(engine)) break;
        if (std::string t = AppInfo::WindowTitle(); t != title) SDL_SetWindowTitle(s.window.handle(), (title = t).c_str());

        // A scripted run (frames, screenshot) never waits for the player to come back.
        if (s.window.paused() && !limited) {
            if (!silenced && audio) audio->backend().Sync(0, {});
            silenced = true;
            if (s.window.pointerLocked()) s.window.SetPointerLocked(false);
            SDL_Delay(30);
            last = Clock::now();
            continue;
        }
        silenced = false;

        if (Cursor::lockState != gameLock) {
            gameLock = Cursor::lockState;
            wantLock = gameLock == CursorLockMode::Locked;
        }
        bool lock = wantLock && s.window.focused() && !overlay.open() && !args.touch;
        if (lock != s.window.pointerLocked()) s.window.SetPointerLocked(lock);

        // The game may ask for another size or for full screen through the Screen.
        if (Screen::fullScreen != shownFull) s.window.ToggleFullscreen();
        else if (!shownFull && (Screen::width != shownW || Screen::height != shownH) && Screen::width > 0 && Screen::height > 0) {
            Vec2 d = s.window.drawableSize(), w = s.window.windowSize();
            Vec2 scale = w.x > 0 && w.y > 0 ? d / w : Vec2(1);
            SDL_SetWindowSize(s.window.handle(), std::max(1, int(float(Screen::width) / scale.x)),
                              std::max(1, int(float(Screen::height) / scale.y)));
        }
        // ImGui leaves the system pointer alone unless the overlay is open.
        if (overlay.open()) io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
        else io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

        Vec2 size = s.window.drawableSize();
        Screen::width = std::max(1, int(size.x));
        Screen::height = std::max(1, int(size.y));
        Screen::dpi = s.window.dpi();
        Screen::fullScreen = s.window.fullscreen();
        shownW = Screen::width;
        shownH = Screen::height;
        shownFull = Screen::fullScreen;
        int wantVsync = limited ? 0 : QualitySettings::vSyncCount();
        if (wantVsync != vsync) s.window.SetVSync(vsync = wantVsync);

        auto now = Clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        float dt = args.fixedDt > 0 ? args.fixedDt : !args.screenshot.empty() ? 1.0f / 60.0f : real;
        fpsTime += real;
        ++fpsFrames;
        if (fpsTime >= 0.5) {
            fps = float(fpsFrames / fpsTime);
            fpsTime = 0;
            fpsFrames = 0;
        }

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        engine.Frame(dt);
        const GLStats& st = renderer->stats();
        overlay.Draw(fmt::format("{:.0f} fps, {} draw calls, {} lights{}, {}, {}x{}, quality {}", fps, st.drawCalls, st.lights,
                                 st.shadowMap ? " and a shadow map" : "",
                                 st.samples ? fmt::format("{}x anti-aliasing", st.samples) : std::string("no anti-aliasing"),
                                 Screen::width, Screen::height, QualitySettings::current().name));
        ImGui::Render();
        renderer->Present(Screen::width, Screen::height);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        s.window.Present();
        ++frame;
        if (console.quitRequested() || AppInfo::quitRequested()) break;

        if (Screen::targetFrameRate > 0 && vsync == 0 && !limited) {
            auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / Screen::targetFrameRate));
            std::this_thread::sleep_until(due);
        }
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (args.frames >= 0 && frame > 0)
        std::printf("%ld frames in %.2f s: %.1f frames per second at %dx%d (%s)\n", frame, seconds, double(frame) / seconds,
                    Screen::width, Screen::height, renderer->renderer().c_str());
    if (!args.screenshot.empty()) {
        const GLStats& st = renderer->stats();
        if (renderer->Capture(args.screenshot, 1)) {
            std::printf("Screenshot %s: %dx%d, %d overlay items, %d draw calls\n", args.screenshot.c_str(), Screen::width,
                        Screen::height, st.overlayItems, st.drawCalls);
        } else {
            std::fprintf(stderr, "The screenshot %s could not be written\n", args.screenshot.c_str());
            exitCode = 1;
        }
    }
    std::fflush(stdout);
    return exitCode;
}

}  // namespace eng
