/*
 * Keeps a dropdown's chosen index, caption and open list in step. An index set by SetValue, a
 * click or Awake goes through Assign, which clamps it and refreshes the caption; SetValue adds the
 * event. Expanded gathers the open dropdowns for hit tests and drawing.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/render/LiveList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace eng {

Dropdown::Dropdown() { LiveList<Dropdown>::Add(this); }
Dropdown::~Dropdown() { LiveList<Dropdown>::Remove(this); }

int Dropdown::Constrain(int v) const { return options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1); }

// Compares after clamping: with 3 options at index 2, setting 7 gives 2 again and reports no
// change.
bool Dropdown::Assign(int v) {
    v = Constrain(v);
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    return changed;
}

void Dropdown::SetValue(int v) {
    if (Assign(v)) onValueChanged.Invoke(Value(value_));
}

void Dropdown::SetValueWithoutNotify(int v) { Assign(v); }

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.get()) t->text = value_ >= 0 && value_ < int(options.size()) ? options[size_t(value_)] : "";
}

void Dropdown::ClearOptions() {
    options.clear();
    // The index goes back to 0 without an event.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::Show() {
    if (IsInteractable() && !options.empty()) expanded_ = true;
}

void Dropdown::Hide() { expanded_ = false; }

// Rows hang downwards with y up: for a control at y 100 and height 30, row 0 starts at y 70 and
// row 1 at 40.
Rect Dropdown::ItemRect(int index) const {
    Rect r = ScreenRect();
    return {r.x, r.y - r.height * float(index + 1), r.width, r.height};
}

int Dropdown::ItemAt(Vec2 p) const {
    if (!expanded_) return -1;
    for (int i = 0; i < int(options.size()); ++i)
        if (ItemRect(i).Contains(p)) return i;
    return -1;
}

// Fits a loaded value to the options without calling onValueChanged.
void Dropdown::Awake() { Assign(value_); }
void Dropdown::OnDisable() { expanded_ = false; }

void Dropdown::OnPointerClick(const PointerEvent& e) {
    if (!IsInteractable()) return;
    if (!expanded_) {
        Show();
        return;
    }
    // Found before Hide, because ItemAt returns -1 once the list is closed.
    int i = ItemAt(e.position);
    Hide();
    if (i >= 0) SetValue(i);
}

std::vector<Dropdown*> Dropdown::Expanded() {
    std::vector<Dropdown*> out;
    for (Dropdown* d : LiveList<Dropdown>::Active())
        if (d->expanded_) out.push_back(d);
    return out;
}

ENG_REGISTER(Dropdown)
void Dropdown::Bind(ClassBuilder<Dropdown>& c) {
    c.field("options", &Dropdown::options)
        .field("value", &Dropdown::value_)
        .field("captionText", &Dropdown::captionText)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .op("SetValue", &Dropdown::SetValue)
        .op("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
        .op("RefreshShownValue", &Dropdown::RefreshShownValue)
        .op("Show", &Dropdown::Show)
        .op("Hide", &Dropdown::Hide);
}

}  // namespace eng
