/*
 * Runs the immediate-mode GUI: control calls made during a pass append draw records and test
 * themselves against the one click of that pass. BeginGUI resets the shared GUI state and works
 * out the click, from the queue or else from the mouse and touches. Controls then compete for it
 * in call order, and EndGUI publishes the finished record and submits it after the canvases. Text
 * fields are known only by their call order, so focus stays on the right field only while the
 * fields are called in the same order.
 */
#include "engine/ui/GUI.h"

#include <cmath>
#include <cstdlib>

#include "engine/console/Console.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// ---- styles --------------------------------------------------------------------------------

void GUIStyle::BindRecord(RecordBuilder<GUIStyle>& r) {
    r.field("fontSize", &GUIStyle::fontSize)
        .field("alignment", &GUIStyle::alignment)
        .field("textColor", &GUIStyle::textColor)
        .field("wordWrap", &GUIStyle::wordWrap);
}

GUISkin GUISkin::Default() {
    GUISkin s;
    s.button.alignment = TextAnchor::MiddleCenter;
    s.box.alignment = TextAnchor::UpperCenter;
    s.toggle.alignment = TextAnchor::MiddleLeft;
    s.textArea.wordWrap = true;
    s.label.wordWrap = true;
    return s;
}

void GUISkin::BindRecord(RecordBuilder<GUISkin>& r) {
    r.field("label", &GUISkin::label)
        .field("button", &GUISkin::button)
        .field("box", &GUISkin::box)
        .field("textField", &GUISkin::textField)
        .field("textArea", &GUISkin::textArea)
        .field("toggle", &GUISkin::toggle);
}

// ---- the system ----------------------------------------------------------------------------

GUISystem::GUISystem(Engine& engine) : engine_(engine) {}

// Null without a current engine, so the GUI calls test the result before use.
GUISystem* GUISystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<GUISystem>() : nullptr;
}

void GUISystem::BeginGUI() {
    GUI::color = GUI::backgroundColor = GUI::contentColor = Color::White();
    GUI::enabled = true;
    GUI::skin = GUISkin::Default();
    current_.clear();
    // Numbering restarts each pass, so the field called second is always 1 and focus_ can name it
    // across passes.
    control_ = 0;
    click_ = {};
    held_ = false;
    // One queued click is used per pass, so two queued together land in successive passes. Such a
    // pass does not read the mouse or the touches.
    if (!queued_.empty()) {
        click_ = {true, queued_.front(), queued_.front()};
        queued_.erase(queued_.begin());
    } else if (auto* in = engine_.GetSystem<InputSystem>()) {
        Vec2 p = ScreenToGuiPoint(in->pointerPosition());
        // Down is handled before up, so a press and release seen in the same pass still make a
        // click.
        if (in->GetKeyDown(KeyCode::Mouse0)) {
            pressKnown_ = true;
            pressAt_ = p;
        }
        if (in->GetKey(KeyCode::Mouse0)) {
            held_ = pressKnown_;
            heldAt_ = p;
        }
        // A release counts only if its press was seen here. SceneUnloading clears pressKnown_, so
        // a button held across the change makes no click when let go.
        if (in->GetKeyUp(KeyCode::Mouse0) && pressKnown_) {
            click_ = {true, pressAt_, p};
            pressKnown_ = false;
        }
        for (const Touch& t : in->touches()) {
            if (t.phase == Touch::Phase::Began) touchPress_[t.id] = ScreenToGuiPoint(t.position);
            if (t.phase != Touch::Phase::Ended) continue;
            auto it = touchPress_.find(t.id);
            if (it == touchPress_.end()) continue;
            // A mouse click goes first, then the first ended finger in the list. Other fingers
            // ending in this pass lose their start points without clicking.
            if (!click_.valid) click_ = {true, it->second, ScreenToGuiPoint(t.position)};
            touchPress_.erase(it);
        }
    }
    inPass_ = true;
}

void GUISystem::EndGUI() {
    inPass_ = false;
    // last_ changes only here, so Record() stays whole while the next pass fills current_.
    last_ = current_;
    if (auto* rs = engine_.GetSystem<RenderSystem>()) {
        rs->SubmitOverlay(UI::Collect());
        rs->SubmitOverlay(last_);
    }
}

void GUISystem::SceneUnloading() {
    queued_.clear();
    touchPress_.clear();
    pressKnown_ = false;
    focus_ = -1;
}

bool GUISystem::Begin(const char* what) {
    if (inPass_) return true;
    // Logged once per system, or a misplaced call would repeat the error every frame.
    if (!warnedOutside_) {
        Log::Error("GUI.{} is only drawn inside OnGUI", what);
        warnedOutside_ = true;
    }
    return false;
}

// The reference points into current_ and holds only until the next Add, which may move the
// vector's storage.
Draw2D& GUISystem::Add(Draw2D::Kind kind, const Rect& r, std::string_view text, const GUIStyle* style) {
    Draw2D d;
    d.kind = kind;
    d.rect = r;
    d.text = std::string(text);
    // Textures take color alone, other kinds backgroundColor too, and texts contentColor instead.
    // With color and contentColor both at alpha 0.5, opaque text ends at 0.25.
    d.color = kind == Draw2D::Kind::Texture ? GUI::color : Tinted(GUI::color, GUI::backgroundColor);
    if (style) {
        d.textColor = Tinted(Tinted(style->textColor, GUI::color), GUI::contentColor);
        d.fontSize = style->fontSize > 0 ? style->fontSize : 14;
        d.alignment = style->alignment;
    }
    if (kind == Draw2D::Kind::Label) d.color = d.textColor;
    current_.push_back(std::move(d));
    return current_.back();
}

// A press inside that is dragged off before release does not count. Of overlapping controls, the
// one called first wins.
bool GUISystem::TakeClick(const Rect& r) {
    if (!click_.valid || !GUI::enabled) return false;
    if (!r.Contains(click_.press) || !r.Contains(click_.release)) return false;
    click_.valid = false;   // one click, one control
    return true;
}

// Works on a copy and keeps nothing but the focus, so the caller must store the result and pass it
// in again next pass or the typing is lost.
std::string GUISystem::Edit(const Rect& r, const std::string& text, int maxLength, bool multiline, const GUIStyle& style,
                            Draw2D::Kind kind) {
    // Counted for a disabled field too, so that the fields after it keep their ids.
    int id = control_++;
    // With field 0 focused, a click in field 1 first clears the focus at field 0, then field 1
    // takes both click and focus.
    if (click_.valid && GUI::enabled) {
        if (r.Contains(click_.press) && r.Contains(click_.release)) {
            focus_ = id;
            click_.valid = false;
        } else if (focus_ == id) {
            focus_ = -1;
        }
    }
    std::string out = text;
    if (focus_ == id && GUI::enabled)
        if (auto* in = engine_.GetSystem<InputSystem>()) {
            for (char c : in->text())
                if (multiline || (c != '\n' && c != '\r')) out += c;
            if (in->GetKeyDown(KeyCode::Backspace)) Utf8PopBack(out);
            if (in->GetKeyDown(KeyCode::Return) || in->GetKeyDown(KeyCode::KeypadEnter)) {
                if (multiline) out += '\n';
                else focus_ = -1;
            }
            // Applied after all edits, counting code points so that no multi-byte character is
            // split. A limit of 0 empties the text; a negative one means none.
            if (maxLength >= 0) out = Utf8Prefix(out, size_t(maxLength));
        }
    Draw2D& d = Add(kind, r, out, &style);
    // Read after the input, so a field ended by return is already recorded without focus.
    d.on = focus_ == id;
    return out;
}

// ---- GUI -----------------------------------------------------------------------------------

void GUI::Label(const Rect& r, std::string_view text) { Label(r, text, skin.label); }
void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) {
    if (auto* g = GUISystem::Current(); g && g->Begin("Label")) g->Add(Draw2D::Kind::Label, r, text, &style);
}

void GUI::Box(const Rect& r, std::string_view text) { Box(r, text, skin.box); }
void GUI::Box(const Rect& r, std::string_view text, const GUIStyle& style) {
    if (auto* g = GUISystem::Current(); g && g->Begin("Box")) g->Add(Draw2D::Kind::Box, r, text, &style);
}

bool GUI::Button(const Rect& r, std::string_view text) { return Button(r, text, skin.button); }
bool GUI::Button(const Rect& r, std::string_view text, const GUIStyle& style) {
    auto* g = GUISystem::Current();
    if (!g || !g->Begin("Button")) return false;
    Draw2D& d = g->Add(Draw2D::Kind::Button, r, text, &style);
    // Shown pressed only while the press point and the current point are both inside, so dragging
    // off releases the look.
    d.on = g->held_ && r.Contains(g->heldAt_) && r.Contains(g->pressAt_);
    return g->TakeClick(r);
}

bool GUI::Toggle(const Rect& r, bool value, std::string_view text) {
    auto* g = GUISystem::Current();
    if (!g || !g->Begin("Toggle")) return value;
    // Taken before the record is added, so the new value shows in the same pass.
    if (g->TakeClick(r)) value = !value;
    g->Add(Draw2D::Kind::Toggle, r, text, &skin.toggle).on = value;
    return value;
}

void GUI::DrawTexture(const Rect& r, const Texture* texture) {
    auto* g = GUISystem::Current();
    if (!g || !g->Begin("DrawTexture")) return;
    if (!texture) return;   // nothing to draw, as an unset texture field
    Draw2D& d = g->Add(Draw2D::Kind::Texture, r, "", nullptr);
    d.texture = texture->name;
    // The shared reference is kept only if the asset of that name is this very texture; otherwise
    // the record has the name alone.
    if (auto shared = Assets::Get<Texture>(texture->name); shared.get() == texture) d.textureRef = shared;
}

std::string GUI::TextField(const Rect& r, const std::string& text, int maxLength) {
    auto* g = GUISystem::Current();
    if (!g || !g->Begin("TextField")) return text;
    return g->Edit(r, text, maxLength, false, skin.textField, Draw2D::Kind::TextField);
}

std::string GUI::TextArea(const Rect& r, const std::string& text, int maxLength) {
    auto* g = GUISystem::Current();
    if (!g || !g->Begin("TextArea")) return text;
    return g->Edit(r, text, maxLength, true, skin.textArea, Draw2D::Kind::TextArea);
}

std::string GUI::TextArea(const Rect& r, const std::string& text, const GUIStyle& style) {
    auto* g = GUISystem::Current();
    if (!g || !g->Begin("TextArea")) return text;
    return g->Edit(r, text, -1, true, style, Draw2D::Kind::TextArea);
}

const std::vector<Draw2D>& GUI::Record() {
    // Static, since a reference to it is returned.
    static const std::vector<Draw2D> none;
    auto* g = GUISystem::Current();
    return g ? g->last_ : none;
}

const std::vector<Draw2D>& GUI::CurrentRecord() {
    static const std::vector<Draw2D> none;
    auto* g = GUISystem::Current();
    return g ? g->current_ : none;
}

void GUI::Click(Vec2 p) {
    // Points that are not finite, or that come when 64 are waiting, are dropped without a message.
    if (auto* g = GUISystem::Current(); g && std::isfinite(p.x) && std::isfinite(p.y) && g->queued_.size() < 64) g->queued_.push_back(p);
}

bool GUI::inPass() {
    auto* g = GUISystem::Current();
    return g && g->inPass_;
}

ENG_SYSTEM(GUISystem)

namespace {
// The constant exists for its initialiser, which registers the command at start-up.
const bool commands = [] {
    Console::RegisterCommand(
        "guiclick",
        [](Console&, const Console::Args& a, std::string& error) {
            if (a.size() != 3) {
                error = "usage: guiclick X Y";
                return false;
            }
            char *ex = nullptr, *ey = nullptr;
            float x = std::strtof(a[1].c_str(), &ex), y = std::strtof(a[2].c_str(), &ey);
            // strtof stops at the first character it cannot use, so 12x leaves ex at the x and is
            // refused; inf parses but fails isfinite.
            if (*ex || *ey || !std::isfinite(x) || !std::isfinite(y)) {
                error = "guiclick X Y takes two numbers";
                return false;
            }
            GUI::Click(Vec2(x, y));
            return true;
        },
        "guiclick X Y: click the immediate-mode GUI in the next pass (pixels from the top left)");
    return true;
}();
}  // namespace

}  // namespace eng
