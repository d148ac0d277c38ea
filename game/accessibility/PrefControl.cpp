/*
 * Moves a number between a stored preference and the toggle or slider beside it. SetInitialValue
 * brings the stored value to the control and SetValue takes the control's value back; the row
 * RowOf finds for Key decides whether it is stored as an int or a float.
 */
#include "game/accessibility/PrefControl.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {
const PrefKeys::PrefRow* RowOf(const std::string& key) {
    for (const PrefKeys::PrefRow& r : PrefKeys::Table())
        if (key == r.key) return &r;
    return nullptr;
}
}  // namespace

void PrefControl::Start() { SetInitialValue(); }

void PrefControl::SetInitialValue() {
    const PrefKeys::PrefRow* r = RowOf(Key);
    if (!r || r->type == PrefKeys::PrefType::String) {
        Log::Warning("PrefControl on {}: \"{}\" is no number key of the preferences table", gameObject().name(), Key);
        return;
    }
    const float v = r->type == PrefKeys::PrefType::Int ? float(Prefs::GetInt(Key, r->intDefault)) : Prefs::GetFloat(Key, r->floatDefault);
    // Set without notifying: a bound onValueChanged would call SetValue and store the default for
    // a key that was merely absent.
    if (Toggle* t = GetComponent<Toggle>()) t->SetIsOnWithoutNotify(v != 0);
    if (Slider* s = GetComponent<Slider>()) s->SetValueWithoutNotify(std::isfinite(v) ? v : r->floatDefault);
}

void PrefControl::SetValue() {
    const PrefKeys::PrefRow* r = RowOf(Key);
    if (!r || r->type == PrefKeys::PrefType::String) return;
    float v;
    // With both controls on the object, the toggle's value is stored.
    if (Toggle* t = GetComponent<Toggle>()) v = t->isOn() ? 1.0f : 0.0f;
    else if (Slider* s = GetComponent<Slider>()) v = s->value();
    else return;
    // Rounded, not cut off, so a slider at 2.6 stores 3.
    if (r->type == PrefKeys::PrefType::Int) Prefs::SetInt(Key, int(std::lround(v)));
    else Prefs::SetFloat(Key, v);
}

ENG_REGISTER(PrefControl)
void PrefControl::Bind(ClassBuilder<PrefControl>& c) {
    c.field("Key", &PrefControl::Key).op("SetInitialValue", &PrefControl::SetInitialValue).op("SetValue", &PrefControl::SetValue);
}
