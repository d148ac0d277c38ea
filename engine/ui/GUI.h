#pragma once
// The immediate-mode GUI, called from behaviours' OnGUI. Rectangles are pixels with the origin
// at the top left, y down. Each pass records what it draws; GUI::Record() is the record of the
// last complete pass, which tests read and the drawing backend draws over the UI.
//
//   GUI::color = Color(1, 1, 1, alphaHit);
//   GUI::DrawTexture({Screen::width / 2 - 16.f, Screen::height / 2 - 16.f, 32, 32}, hitmarker);
//   if (GUI::Button({10, 80, 100, 20}, "Load")) Load();
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"

namespace eng {

struct GUIStyle {
    int fontSize = 0;   // 0: 14
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::White();
    bool wordWrap = false;
    static void BindRecord(RecordBuilder<GUIStyle>& r);
};

struct GUISkin {
    GUIStyle label, button, box, textField, textArea, toggle;
    static GUISkin Default();
    static void BindRecord(RecordBuilder<GUISkin>& r);
};

class GUI {
public:
    // Tints: `color` multiplies everything, `backgroundColor` the backgrounds, `contentColor`
    // the texts. Each pass starts with all three white, the default skin and `enabled`.
    static inline Color color = Color::White();
    static inline Color backgroundColor = Color::White();
    static inline Color contentColor = Color::White();
    static inline bool enabled = true;
    static inline GUISkin skin = GUISkin::Default();

    static void Label(const Rect& r, std::string_view text);
    static void Label(const Rect& r, std::string_view text, const GUIStyle& style);
    static void Box(const Rect& r, std::string_view text);
    static void Box(const Rect& r, std::string_view text, const GUIStyle& style);
    // True in the pass of a click on it: a press and a release both inside it.
    static bool Button(const Rect& r, std::string_view text);
    static bool Button(const Rect& r, std::string_view text, const GUIStyle& style);
    static bool Toggle(const Rect& r, bool value, std::string_view text);
    static void DrawTexture(const Rect& r, const Texture* texture);
    static void DrawTexture(const Rect& r, const TextureRef& texture) { DrawTexture(r, texture.get()); }
    // Editable texts: a click gives the field the keyboard; the text comes back changed.
    static std::string TextField(const Rect& r, const std::string& text, int maxLength = -1);
    static std::string TextArea(const Rect& r, const std::string& text, int maxLength = -1);
    static std::string TextArea(const Rect& r, const std::string& text, const GUIStyle& style);

    static const std::vector<Draw2D>& Record();          // the last complete pass
    static const std::vector<Draw2D>& CurrentRecord();   // the pass being drawn
    // A click at a GUI point in the next pass, as if pressed and released there.
    static void Click(Vec2 guiPoint);
    static bool inPass();
};

// Runs the pass: resets the GUI state before the OnGUI calls, works out this pass's click from
// the input, and afterwards hands the canvases and the record to the renderer.
class GUISystem : public EngineSystem {
public:
    explicit GUISystem(Engine& engine);
    int Order() const override { return 40; }   // before the render system closes the frame
    void BeginGUI() override;
    void EndGUI() override;
    void SceneUnloading() override;
    static GUISystem* Current();

private:
    friend class GUI;
    struct Click {
        bool valid = false;
        Vec2 press{0}, release{0};
    };
    bool Begin(const char* what);
    Draw2D& Add(Draw2D::Kind kind, const Rect& r, std::string_view text, const GUIStyle* style);
    bool TakeClick(const Rect& r);
    std::string Edit(const Rect& r, const std::string& text, int maxLength, bool multiline, const GUIStyle& style,
                     Draw2D::Kind kind);

    Engine& engine_;
    std::vector<Draw2D> current_, last_;
    bool inPass_ = false;
    bool warnedOutside_ = false;
    Click click_;
    std::vector<Vec2> queued_;
    std::map<int, Vec2> touchPress_;
    bool pressKnown_ = false;
    Vec2 pressAt_{0};
    bool held_ = false;
    Vec2 heldAt_{0};
    int control_ = 0, focus_ = -1;
};

}  // namespace eng
