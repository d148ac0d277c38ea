#pragma once
// An on/off switch. Setting a state that differs calls onValueChanged once with the new state;
// a press flips it. `graphic` (the check mark), if set, is shown only while on.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Graphic;

class Toggle : public Selectable {
    ENG_CLASS(Toggle, Selectable)
public:
    Event onValueChanged;   // with the new state (bool)
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    bool Assign(bool on);
    bool isOn_ = true;
};

}  // namespace eng
