/*
 * Holds an on/off state and keeps its graphic matched to it, with Assign as the shared step behind
 * clicks, setters and Awake.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Toggle::Assign(bool on) {
    bool changed = on != isOn_;
    isOn_ = on;
    // Applied even without a change, so Awake can bring the graphic in line with the initial
    // state.
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
    return changed;
}

void Toggle::SetIsOn(bool on) {
    if (Assign(on)) onValueChanged.Invoke(Value(isOn_));
}

void Toggle::SetIsOnWithoutNotify(bool on) { Assign(on); }

void Toggle::Awake() { Assign(isOn_); }

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

ENG_REGISTER(Toggle)
void Toggle::Bind(ClassBuilder<Toggle>& c) {
    c.field("isOn", &Toggle::isOn_)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("graphic", &Toggle::graphic)
        .op("SetIsOn", &Toggle::SetIsOn)
        .op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace eng
