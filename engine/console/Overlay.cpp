/*
 * Draws the developer windows with Dear ImGui and passes what is typed or edited in them back to
 * the engine. Console text arrives through a hook on Console::output, is kept in a bounded buffer
 * and is redrawn each frame; a typed line goes through Submit to Console::Execute, whose output
 * comes back by the same hook. The inspector remembers the clicked object by id, resolves it again
 * at each drawing and edits the object through its setters or its reflected fields. Widgets work
 * on local copies, so a value is written back when its widget reports a change.
 */
#include "engine/console/Overlay.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include "engine/console/Console.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

constexpr size_t kMaxOutput = 2000;

// Finds the filter anywhere in the name, ignoring case: "cam" matches "MainCamera". An empty
// filter matches every object.
bool Matches(const GameObject& g, const std::string& filter) {
    if (filter.empty()) return true;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    return lower(g.name()).find(lower(filter)) != std::string::npos;
}

// Keeps the ancestors of a match visible, so that the tree leads down to it. Destroyed children
// are skipped here, but g itself is not tested: DrawTree does that first.
bool SubtreeMatches(const GameObject& g, const std::string& filter) {
    if (Matches(g, filter)) return true;
    for (GameObject* c : g.transform().children())
        if (!c->IsDestroyed() && SubtreeMatches(*c, filter)) return true;
    return false;
}

// One reflected field: an editor for the plain kinds, the value as text for the others.
void FieldEditor(Object& owner, const FieldInfo& f) {
    void* p = f.Ptr(&owner);
    const TypeInfo& t = *f.type;
    if (!p || !t.get) return;
    Value v = t.get(p);
    std::string error;
    // The setter may refuse the value; its reason lands in error, which lives for this call, so it
    // is shown in the frame of the failed edit.
    auto apply = [&](const Value& nv) { t.set(p, nv, error); };
    ImGui::PushID(f.name.c_str());
    const char* label = f.name.c_str();
    switch (t.kind) {
        case TypeKind::Bool: {
            bool b = v.b;
            if (ImGui::Checkbox(label, &b)) apply(Value(b));
            break;
        }
        case TypeKind::Int: {
            int i = v.i;
            if (ImGui::InputInt(label, &i)) apply(Value(i));
            break;
        }
        case TypeKind::Float: {
            float x = v.f;
            // The step is 1% of the value but at least 0.01: 500 moves by 5 a pixel, 0.2 by 0.01.
            // Equal limits (0, 0) mean no clamping.
            if (ImGui::DragFloat(label, &x, std::max(0.01f, std::abs(x) * 0.01f), 0, 0, "%.3f")) apply(Value(x));
            break;
        }
        case TypeKind::String: {
            std::string s = v.s;
            if (ImGui::InputText(label, &s, ImGuiInputTextFlags_EnterReturnsTrue)) apply(Value(s));
            break;
        }
        case TypeKind::Vec2: {
            float x[2] = {v.v.x, v.v.y};
            if (ImGui::DragFloat2(label, x, 0.01f)) apply(Value(Vec2(x[0], x[1])));
            break;
        }
        case TypeKind::Vec3: {
            float x[3] = {v.v.x, v.v.y, v.v.z};
            if (ImGui::DragFloat3(label, x, 0.01f)) apply(Value(Vec3(x[0], x[1], x[2])));
            break;
        }
        case TypeKind::Vec4: {
            float x[4] = {v.v.x, v.v.y, v.v.z, v.v.w};
            if (ImGui::DragFloat4(label, x, 0.01f)) apply(Value(Vec4(x[0], x[1], x[2], x[3])));
            break;
        }
        case TypeKind::Color: {
            float x[4] = {v.v.x, v.v.y, v.v.z, v.v.w};
            if (ImGui::ColorEdit4(label, x, ImGuiColorEditFlags_Float)) apply(Value(Color(x[0], x[1], x[2], x[3])));
            break;
        }
        case TypeKind::Quat: {
            // Shown as Euler angles worked out afresh from the stored quaternion, so after an edit
            // the numbers may change to another triple for the same rotation.
            Vec3 e = math::EulerAngles(v.q);
            float x[3] = {e.x, e.y, e.z};
            if (ImGui::DragFloat3(label, x, 0.5f)) apply(Value(math::Euler(Vec3(x[0], x[1], x[2]))));
            break;
        }
        case TypeKind::Enum: {
            const EnumInfo* info = t.enumInfo;
            // The value may come as a number or as a name: a number is turned into its name, and
            // one without a name falls back to v.s.
            std::string current = v.kind == Value::Kind::Int && info && info->NameOf(v.i) ? info->NameOf(v.i) : v.s;
            if (info && ImGui::BeginCombo(label, current.c_str())) {
                for (auto& [name, value] : info->items)
                    if (ImGui::Selectable(name.c_str(), name == current)) apply(Value::Name(name));
                ImGui::EndCombo();
            }
            break;
        }
        default: ImGui::LabelText(label, "%s", v.ToString().c_str()); break;
    }
    if (!error.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.3f, 1), "%s", error.c_str());
    ImGui::PopID();
}

}  // namespace

Overlay::Overlay(Engine& engine, Console& console) : engine_(engine), console_(console) {
    previousOutput_ = console_.output;
    console_.output = [this](const std::string& text) {
        output_.push_back(text);
        while (output_.size() > kMaxOutput) output_.pop_front();
        scrollToEnd_ = true;
        if (previousOutput_) previousOutput_(text);
    };
}

// The hook captures this, so it must be gone before the overlay is. This puts back the sink found
// at construction, which drops a hook set later; the console has to outlive the overlay.
Overlay::~Overlay() { console_.output = previousOutput_; }

void Overlay::Submit(const std::string& line) {
    if (line.find_first_not_of(" \t") == std::string::npos) return;
    output_.push_back("> " + line);
    scrollToEnd_ = true;
    // A line equal to the last one is not stored again: a, a, b, a is kept as a, b, a.
    if (!line.empty() && (history_.empty() || history_.back() != line)) history_.push_back(line);
    historyPos_ = -1;
    console_.Execute(line);
}

// An id, not a pointer, so a selection can outlast its object; 0 stands for none.
void Overlay::Select(GameObject* g) { selected_ = g ? g->id() : 0; }

void Overlay::Draw(const std::string& status) {
    if (!open_) return;
    ImGuiIO& io = ImGui::GetIO();
    float w = io.DisplaySize.x, h = io.DisplaySize.y;
    // The inspector first, so that the console, drawn last and focused on opening, keeps the keyboard.
    ImGui::SetNextWindowPos(ImVec2(std::max(10.0f, w - 430), 10), ImGuiCond_FirstUseEver);
    // Applies until ImGui has a remembered size, so what the user drags stays. On a display 1280
    // wide the window starts at x 850, and its 420 leave 10 pixels at the right.
    ImGui::SetNextWindowSize(ImVec2(420, std::min(h - 20, 640.0f)), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    if (ImGui::Begin("Inspector")) DrawInspector();
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(std::min(w * 0.55f, 760.0f), std::min(h * 0.45f, 380.0f)), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    if (focusWindow_) ImGui::SetNextWindowFocus();
    // One request per opening; asking every frame would keep the inspector from holding the focus.
    focusWindow_ = false;
    if (ImGui::Begin("Console")) {
        ImGui::TextDisabled("%s", status.c_str());
        DrawConsole();
    }
    ImGui::End();
}

void Overlay::DrawConsole() {
    float inputHeight = ImGui::GetFrameHeightWithSpacing() + 4;
    if (ImGui::BeginChild("output", ImVec2(0, -inputHeight), true, ImGuiWindowFlags_HorizontalScrollbar)) {
        for (const std::string& line : output_) {
            bool failed = line.rfind("FAILED", 0) == 0;
            if (failed) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0.45f, 0.35f, 1));
            ImGui::TextUnformatted(line.c_str());
            if (failed) ImGui::PopStyleColor();
        }
        if (scrollToEnd_) ImGui::SetScrollHereY(1);
        scrollToEnd_ = false;
    }
    ImGui::EndChild();
    auto history = [](ImGuiInputTextCallbackData* d) -> int {
        auto* self = static_cast<Overlay*>(d->UserData);
        if (d->EventFlag != ImGuiInputTextFlags_CallbackHistory || self->history_.empty()) return 0;
        int n = int(self->history_.size());
        // With 3 entries Up goes from -1 to 2, 1, 0 and stays at 0; Down goes from 0 to 1, 2 and
        // then -1, which leaves an empty line.
        if (d->EventKey == ImGuiKey_UpArrow) self->historyPos_ = self->historyPos_ < 0 ? n - 1 : std::max(0, self->historyPos_ - 1);
        else if (d->EventKey == ImGuiKey_DownArrow && self->historyPos_ >= 0) self->historyPos_ = self->historyPos_ + 1 < n ? self->historyPos_ + 1 : -1;
        // ImGui owns the text while the field is being edited, so changes go through the callback
        // data and not through input_.
        d->DeleteChars(0, d->BufTextLen);
        if (self->historyPos_ >= 0) d->InsertChars(0, self->history_[size_t(self->historyPos_)].c_str());
        return 0;
    };
    if (focusInput_) {
        ImGui::SetKeyboardFocusHere();
        focusInput_ = false;
    }
    ImGui::SetNextItemWidth(-1);
    if (ImGui::InputText("##line", &input_, ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory, history, this)) {
        std::string line = input_;
        input_.clear();
        Submit(line);
        // Enter ends the editing, so the focus is asked back for the next command.
        focusInput_ = true;
    }
}

void Overlay::DrawTree(GameObject* g) {
    if (g->IsDestroyed() || !SubtreeMatches(*g, filter_)) return;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    bool leaf = std::none_of(g->transform().children().begin(), g->transform().children().end(),
                             [](GameObject* c) { return !c->IsDestroyed(); });
    if (leaf) flags |= ImGuiTreeNodeFlags_Leaf;
    if (g->id() == selected_) flags |= ImGuiTreeNodeFlags_Selected;
    if (!filter_.empty()) ImGui::SetNextItemOpen(true, ImGuiCond_Always);
    if (!g->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The object id is the ImGui id: objects with equal names stay apart and a renamed one keeps
    // its open state.
    bool opened = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<uintptr_t>(g->id())), flags, "%s", g->name().c_str());
    if (!g->activeInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = g->id();
    if (opened) {
        // Walks a copy, so a change to the child list during the recursion cannot invalidate the
        // loop.
        for (GameObject* c : std::vector<GameObject*>(g->transform().children())) DrawTree(c);
        ImGui::TreePop();
    }
}

void Overlay::DrawInspector() {
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##filter", "find an object", &filter_);
    float treeHeight = ImGui::GetContentRegionAvail().y * 0.42f;
    if (ImGui::BeginChild("tree", ImVec2(0, treeHeight), true)) {
        for (GameObject* g : engine_.scene().roots()) DrawTree(g);
    }
    ImGui::EndChild();
    // A result that is null or marked destroyed leads to the hint below, so a stale selection
    // needs no clearing elsewhere.
    auto* g = dynamic_cast<GameObject*>(Object::Resolve(selected_));
    if (ImGui::BeginChild("object", ImVec2(0, 0), false)) {
        if (g && !g->IsDestroyed()) DrawObject(*g);
        else ImGui::TextDisabled("Select an object.");
    }
    ImGui::EndChild();
}

void Overlay::DrawObject(GameObject& g) {
    // Scopes the widget ids to the object, so an edit under way does not carry over to another
    // selection.
    ImGui::PushID(int(g.id()));
    std::string name = g.name();
    if (ImGui::InputText("name", &name, ImGuiInputTextFlags_EnterReturnsTrue)) g.SetName(name);
    bool active = g.activeSelf();
    if (ImGui::Checkbox("active", &active)) g.SetActive(active);
    ImGui::SameLine();
    ImGui::TextDisabled("tag %s, layer %d", g.tag().c_str(), g.layer());
    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        Transform& t = g.transform();
        Vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
        float pv[3] = {p.x, p.y, p.z}, ev[3] = {e.x, e.y, e.z}, sv[3] = {s.x, s.y, s.z};
        if (ImGui::DragFloat3("position", pv, 0.01f)) t.SetLocalPosition(Vec3(pv[0], pv[1], pv[2]));
        if (ImGui::DragFloat3("rotation", ev, 0.5f)) t.SetLocalEulerAngles(Vec3(ev[0], ev[1], ev[2]));
        if (ImGui::DragFloat3("scale", sv, 0.01f)) t.SetLocalScale(Vec3(sv[0], sv[1], sv[2]));
    }
    int index = 0;
    for (auto& c : g.components()) {
        if (c->IsDestroyed()) continue;
        // Two components of one class have the same header text; the index keeps their widget ids
        // apart.
        ImGui::PushID(index++);
        const ClassInfo& cls = c->GetClass();
        // The header spans the full width; the overlap flag lets the checkbox drawn on it take
        // clicks.
        bool open = ImGui::CollapsingHeader(cls.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_AllowItemOverlap);
        ImGui::SameLine(ImGui::GetContentRegionMax().x - 20);
        bool enabled = c->enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) c->SetEnabled(enabled);
        if (open) {
            ImGui::Indent(8);
            for (const FieldInfo* f : cls.AllFields()) FieldEditor(*c, *f);
            ImGui::Unindent(8);
        }
        ImGui::PopID();
    }
    ImGui::PopID();
}

}  // namespace eng
