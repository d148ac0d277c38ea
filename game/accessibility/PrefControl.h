#pragma once
// A settings control bound to one key of the preferences table: a toggle (an int key, 0 or 1)
// or a slider (a float key, or an int key for a slider of whole numbers) on the same object. It
// shows the stored value, or the table's default while the key is absent, and writes the key the
// moment the player changes it (bind the control's onValueChanged to SetValue). A key that is not
// in the table is refused with a log line and the control is left alone.
#include <string>

#include "engine/scene/Behaviour.h"

class PrefControl : public eng::Behaviour {
    ENG_CLASS(PrefControl, eng::Behaviour)
public:
    std::string Key;

    void SetInitialValue();
    void SetValue();
    void Start() override;
};
