#pragma once
// The developer overlay, opened with the backquote key: the console (its output and an input
// line with history) and an inspector of the scene's objects, their components and reflected
// fields, which it edits in place. Dear ImGui windows; the window layer feeds ImGui and keeps
// game input away while the overlay is open.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Console;
class Engine;
class GameObject;

class Overlay {
public:
    Overlay(Engine& engine, Console& console);
    ~Overlay();
    Overlay(const Overlay&) = delete;

    bool open() const { return open_; }
    void SetOpen(bool on) {
        // Each opening puts the keyboard in the command line.
        if (on && !open_) focusInput_ = focusWindow_ = true;
        open_ = on;
    }
    void Toggle() { SetOpen(!open_); }

    // Runs a console line as if typed, echoing it.
    void Submit(const std::string& line);
    const std::deque<std::string>& output() const { return output_; }

    // Draws the windows when open; call between ImGui::NewFrame and ImGui::Render. `status`
    // is shown on top (frame rate, renderer).
    void Draw(const std::string& status);

    ObjectId selected() const { return selected_; }
    void Select(GameObject* g);

private:
    void DrawConsole();
    void DrawInspector();
    void DrawTree(GameObject* g);
    void DrawObject(GameObject& g);

    Engine& engine_;
    Console& console_;
    std::function<void(const std::string&)> previousOutput_;
    bool open_ = false;
    std::deque<std::string> output_;
    std::vector<std::string> history_;
    int historyPos_ = -1;
    std::string input_;
    bool scrollToEnd_ = false, focusInput_ = true, focusWindow_ = true;
    ObjectId selected_ = 0;
    std::string filter_;
};

}  // namespace eng
