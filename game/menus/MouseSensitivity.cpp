/*
 * Links a slider with the stored mouse sensitivity: Start shows the stored value and SetValue
 * writes the slider's value back.
 */
#include "game/menus/MouseSensitivity.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/menus/DefaultSettings.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void MouseSensitivity::Start() {
    // Runs before the value is read, so that the slider shows the settings this call leaves.
    DefaultSettings::SetInitialSettings();
    MouseSensitivySlider = gameObject().GetComponent<Slider>();
    SetInitialValue();
}

void MouseSensitivity::SetInitialValue() {
    Slider* s = MouseSensitivySlider.get();
    if (!s) return;
    float v = PrefKeys::MouseSensitivity.Get();
    // A stored NaN or infinity is replaced for display only; the store is not written here.
    if (!std::isfinite(v)) {
        Log::Warning("MouseSensitivity {} is not a number; the slider shows the default", v);
        v = PrefKeys::MouseSensitivity.fallback;
    }
    // The slider keeps to its range; the store keeps its value until the player moves it.
    s->SetValueWithoutNotify(v);
}

void MouseSensitivity::SetValue() {
    // Stores the slider's own value, which may differ from a stored one outside its range.
    if (Slider* s = MouseSensitivySlider.get()) PrefKeys::MouseSensitivity.Set(s->value());
}

ENG_REGISTER(MouseSensitivity)
void MouseSensitivity::Bind(ClassBuilder<MouseSensitivity>& c) {
    c.field("MouseSensitivySlider", &MouseSensitivity::MouseSensitivySlider)
        .op("SetInitialValue", &MouseSensitivity::SetInitialValue)
        .op("SetValue", &MouseSensitivity::SetValue);
}
