#include "engine/platform/App.h"

#include <SDL.h>
#include <malloc.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
#include "engine/render/gl/GLTextures.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;
constexpr long kScreenshotFrames = 120;
// Frames a scripted run counts as its start (loading, the dynamic resolution finding its share).
constexpr long kSettledFrames = 60;

// The process's resident memory now and the most it has had, in MB (Linux; 0 elsewhere).
void LogResident(const char* when) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    long now = 0, most = 0;
    while (std::fgets(line, sizeof line, f)) {
        std::sscanf(line, "VmRSS: %ld kB", &now);
        std::sscanf(line, "VmHWM: %ld kB", &most);
    }
    std::fclose(f);
    Log::Info("Resident memory {}: {:.1f} MB (the most so far {:.1f} MB)", when, double(now) / 1024, double(most) / 1024);
}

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
    unsigned fontTexture = 0;   // ours, not the ImGui renderer's (see MakeFontTexture)
    ~Session() {
        if (render) render->SetBackend(nullptr);
        if (fontTexture) gl::DeleteTexture(fontTexture);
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

namespace {

// One windowed run, from opening the window to the screenshot, in steps of a few lines each.
class WindowedRun {
public:
    WindowedRun(Engine& engine, Console& console, const AppArgs& args) : engine_(engine), console_(console), args_(args) {}
    bool Open();                 // false: no window or renderer, run headless
    int Run();

private:
    bool OpenRenderer();
    bool MakeFontTexture();
    bool FilterEvent(const SDL_Event& e);
    bool Paused();               // true while the window is in the background (the frame is skipped)
    void FollowTheGame();        // pointer lock, the game's screen size and full screen, vsync
    void DrawFrame(float real);
    int Finish();

    Engine& engine_;
    Console& console_;
    const AppArgs& args_;
    Session s_;
    GLRenderBackend* renderer_ = nullptr;
    InputSystem* input_ = nullptr;
    AudioSystem* audio_ = nullptr;
    std::unique_ptr<Overlay> overlay_;
    bool wantLock_ = false;      // what the player's clicks, Escape and the game asked for
    CursorLockMode gameLock_ = CursorLockMode::None;
    bool swallowClickUp_ = false, swallowBackquote_ = false;
    bool limited_ = false, silenced_ = false;
    int vsync_ = -1;
    int shownW_ = 0, shownH_ = 0;   // what the Screen said last frame
    bool shownFull_ = false;
    long frame_ = 0;
    Clock::time_point start_, last_, now_;
    // The end of the 60th frame: what comes after it is the scene's steady rate, past its
    // loading and the dynamic resolution's first steps.
    Clock::time_point settled_;
    double fpsTime_ = 0;
    int fpsFrames_ = 0;
    float fps_ = 0;
    std::string title_;
};

bool WindowedRun::Open() {
    // Textures, render targets and meshes are large blocks made once and freed at a scene
    // change: mapped apart and handed back when freed, they do not stay in the heap. The blocks
    // the driver makes and frees every frame stay below the threshold: mapped apart, each frame
    // faulted in fresh pages (1,200 a frame in the house at 128 kB) and unmapped them again across
    // all of llvmpipe's threads, some 15 % of the frame with all of them. At 512 kB no page is
    // faulted in after the start, and the heap holds 2 to 3 MB less than at 1 MB.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    WindowOptions wo;
    wo.width = args_.width;
    wo.height = args_.height;
    wo.mouseAsTouch = args_.touch;
    std::string error;
    if (!s_.window.Open(wo, error)) {
        std::fprintf(stderr, "%s: running headless.\n", error.c_str());
        return false;
    }
    LogResident("with the window");
    if (!OpenRenderer()) return false;
    LogResident("with the renderer");
    input_ = engine_.GetSystem<InputSystem>();
    audio_ = engine_.GetSystem<AudioSystem>();
    Log::Info("Window {}x{} pixels; {}; sound: {}", int(s_.window.drawableSize().x), int(s_.window.drawableSize().y),
              renderer_->renderer(), audio_ ? audio_->backend().name() : "none");
    overlay_ = std::make_unique<Overlay>(engine_, console_);
    gameLock_ = Cursor::lockState;
    s_.window.eventFilter = [this](const void* p) { return FilterEvent(*static_cast<const SDL_Event*>(p)); };
    return true;
}

bool WindowedRun::OpenRenderer() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    s_.imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // the overlay keeps no files
    io.LogFilename = nullptr;
    StyleOverlay();
    s_.imguiSdl = ImGui_ImplSDL2_InitForOpenGL(s_.window.handle(), s_.window.glContext());
    s_.imguiGl = ImGui_ImplOpenGL3_Init("#version 330") && MakeFontTexture();
    std::string error;
    std::unique_ptr<GLRenderBackend> backend = s_.imguiGl ? GLRenderBackend::Create(error) : nullptr;
    if (!backend) {
        std::fprintf(stderr, "No OpenGL drawing (%s): running headless.\n", s_.imguiGl ? error.c_str() : "the GUI renderer did not start");
        return false;
    }
    renderer_ = backend.get();
    s_.render = engine_.GetSystem<RenderSystem>();
    s_.render->SetBackend(std::move(backend));
    return true;
}

// ImGui's OpenGL renderer would upload the font atlas as RGBA and keep an RGBA copy in memory
// too: with the overlay's seven sizes of three scripts that was some 150 MB. Its device objects
// are made first with ImGui's small built-in font, which is then replaced by the overlay's
// fonts in a one-channel texture; the atlas's pixels and its fonts' files are dropped once
// uploaded.
bool WindowedRun::MakeFontTexture() {
    ImGuiIO& io = ImGui::GetIO();
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) return false;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    gl::AddOverlayFonts();
    unsigned char* alpha = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&alpha, &w, &h);
    s_.fontTexture = gl::AlphaTexture(alpha, w, h);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(s_.fontTexture)));
    io.Fonts->ClearTexData();
    io.Fonts->ClearInputData();   // the font files read for each size (5 MB), needed only to build
    Log::Info("Overlay fonts: a {}x{} atlas of one channel", w, h);
    return s_.fontTexture != 0;
}

bool WindowedRun::FilterEvent(const SDL_Event& e) {
    Overlay& overlay = *overlay_;
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_GRAVE && !e.key.repeat) {
        overlay.Toggle();
        if (overlay.open() && input_) input_->ReleaseAll();
        swallowBackquote_ = true;
        return true;
    }
    if (e.type == SDL_TEXTINPUT && swallowBackquote_ && std::strcmp(e.text.text, "`") == 0) {
        swallowBackquote_ = false;
        return true;
    }
    if (overlay.open()) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        bool window = e.type == SDL_QUIT || e.type == SDL_WINDOWEVENT ||
                      (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11);
        return !window;   // the game gets nothing else while the overlay is open
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE && s_.window.pointerLocked()) {
        // The pointer goes back to the player; the key still reaches the game (PauseMenu).
        wantLock_ = false;
        Cursor::lockState = gameLock_ = CursorLockMode::None;
        return false;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
        !s_.window.pointerLocked() && !args_.touch) {
        Vec2 d = s_.window.drawableSize(), w = s_.window.windowSize();
        Vec2 scale = w.x > 0 && w.y > 0 ? d / w : Vec2(1);
        Vec2 gui(float(e.button.x) * scale.x, float(e.button.y) * scale.y);
        if (!OnInterface(Vec2(gui.x, d.y - gui.y), gui)) {
            // A click into the game takes the pointer for mouse look and is not a shot.
            wantLock_ = true;
            Cursor::lockState = gameLock_ = CursorLockMode::Locked;
            swallowClickUp_ = true;
            return true;
        }
    }
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && swallowClickUp_) {
        swallowClickUp_ = false;
        return true;
    }
    return false;
}

bool WindowedRun::Paused() {
    // A scripted run (frames, screenshot) never waits for the player to come back.
    if (!s_.window.paused() || limited_) {
        silenced_ = false;
        return false;
    }
    if (!silenced_ && audio_) audio_->backend().Sync(0, {});
    silenced_ = true;
    if (s_.window.pointerLocked()) s_.window.SetPointerLocked(false);
    SDL_Delay(30);
    last_ = Clock::now();
    return true;
}

void WindowedRun::FollowTheGame() {
    if (Cursor::lockState != gameLock_) {
        gameLock_ = Cursor::lockState;
        wantLock_ = gameLock_ == CursorLockMode::Locked;
    }
    bool lock = wantLock_ && s_.window.focused() && !overlay_->open() && !args_.touch;
    if (lock != s_.window.pointerLocked()) s_.window.SetPointerLocked(lock);

    // The game may ask for another size or for full screen through the Screen.
    if (Screen::fullScreen != shownFull_) s_.window.ToggleFullscreen();
    else if (!shownFull_ && (Screen::width != shownW_ || Screen::height != shownH_) && Screen::width > 0 && Screen::height > 0) {
        Vec2 d = s_.window.drawableSize(), w = s_.window.windowSize();
        Vec2 scale = w.x > 0 && w.y > 0 ? d / w : Vec2(1);
        SDL_SetWindowSize(s_.window.handle(), std::max(1, int(float(Screen::width) / scale.x)),
                          std::max(1, int(float(Screen::height) / scale.y)));
    }
    // ImGui leaves the system pointer alone unless the overlay is open.
    ImGuiIO& io = ImGui::GetIO();
    if (overlay_->open()) io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    else io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

    Vec2 size = s_.window.drawableSize();
    Screen::width = std::max(1, int(size.x));
    Screen::height = std::max(1, int(size.y));
    Screen::dpi = s_.window.dpi();
    Screen::fullScreen = s_.window.fullscreen();
    shownW_ = Screen::width;
    shownH_ = Screen::height;
    shownFull_ = Screen::fullScreen;
    int wantVsync = limited_ ? 0 : QualitySettings::vSyncCount();
    if (wantVsync != vsync_) s_.window.SetVSync(vsync_ = wantVsync);
}

void WindowedRun::DrawFrame(float real) {
    float dt = args_.fixedDt > 0 ? args_.fixedDt : !args_.screenshot.empty() ? 1.0f / 60.0f : real;
    fpsTime_ += real;
    ++fpsFrames_;
    if (fpsTime_ >= 0.5) {
        fps_ = float(fpsFrames_ / fpsTime_);
        fpsTime_ = 0;
        fpsFrames_ = 0;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    engine_.Frame(dt);
    const GLStats& st = renderer_->stats();
    overlay_->Draw(fmt::format("{:.0f} fps, {} draw calls, {} lights{}, {}, {}x{}, quality {}", fps_, st.drawCalls, st.lights,
                               st.shadowMap ? " and a shadow map" : "",
                               st.samples ? fmt::format("{}x anti-aliasing", st.samples) : std::string("no anti-aliasing"),
                               Screen::width, Screen::height, QualitySettings::current().name));
    ImGui::Render();
    renderer_->Present(Screen::width, Screen::height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    s_.window.Present();
}

int WindowedRun::Run() {
    limited_ = args_.frames >= 0 || !args_.screenshot.empty();
    long frameLimit = args_.frames >= 0 ? args_.frames : !args_.screenshot.empty() ? kScreenshotFrames : -1;
    Vec2 firstSize = s_.window.drawableSize();
    shownW_ = Screen::width = int(firstSize.x);
    shownH_ = Screen::height = int(firstSize.y);
    shownFull_ = Screen::fullScreen = s_.window.fullscreen();
    start_ = last_ = Clock::now();
    while ((frameLimit < 0 || frame_ < frameLimit) && !Interrupt::Requested()) {
        if (!s_.window.PumpEvents(engine_)) break;
        if (std::string t = AppInfo::WindowTitle(); t != title_) SDL_SetWindowTitle(s_.window.handle(), (title_ = t).c_str());
        if (Paused()) continue;
        FollowTheGame();
        now_ = Clock::now();
        float real = std::chrono::duration<float>(now_ - last_).count();
        last_ = now_;
        DrawFrame(real);
        ++frame_;
        if (frame_ == kSettledFrames) settled_ = Clock::now();
        if (frame_ == 1 || frame_ == 60 || frame_ % 3600 == 0) LogResident(fmt::format("after frame {}", frame_).c_str());
        if (console_.quitRequested() || AppInfo::quitRequested()) break;
        if (Screen::targetFrameRate > 0 && vsync_ == 0 && !limited_) {
            auto due = now_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / Screen::targetFrameRate));
            std::this_thread::sleep_until(due);
        }
    }
    return Finish();
}

int WindowedRun::Finish() {
    int exitCode = 0;
    LogResident("at the end");
    double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    if (args_.frames >= 0 && frame_ > 0)
        std::printf("%ld frames in %.2f s: %.1f frames per second at %dx%d (%s)\n", frame_, seconds, double(frame_) / seconds,
                    Screen::width, Screen::height, renderer_->renderer().c_str());
    if (args_.frames >= 0 && frame_ >= 2 * kSettledFrames) {
        double after = std::chrono::duration<double>(Clock::now() - settled_).count();
        std::printf("%ld frames after the %ldth in %.2f s: %.1f frames per second, steady\n", frame_ - kSettledFrames,
                    kSettledFrames, after, double(frame_ - kSettledFrames) / after);
    }
    if (!args_.screenshot.empty()) {
        const GLStats& st = renderer_->stats();
        if (renderer_->Capture(args_.screenshot, 1)) {
            std::printf("Screenshot %s: %dx%d, %d overlay items, %d draw calls\n", args_.screenshot.c_str(), Screen::width,
                        Screen::height, st.overlayItems, st.drawCalls);
        } else {
            std::fprintf(stderr, "The screenshot %s could not be written\n", args_.screenshot.c_str());
            exitCode = 1;
        }
    }
    std::fflush(stdout);
    overlay_.reset();   // before the session's ImGui context goes
    return exitCode;
}

}  // namespace

std::optional<int> RunWindowed(Engine& engine, Console& console, const AppArgs& args) {
    WindowedRun run(engine, console, args);
    if (!run.Open()) return std::nullopt;
    return run.Run();
}

}  // namespace eng
