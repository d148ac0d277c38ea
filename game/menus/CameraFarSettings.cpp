/*
 * Ties the view-distance slider to the stored FarSettings preference: Start shows the stored
 * value, SetValue stores a new one and has SetCameraFarSettings take it up.
 */
#include "game/menus/CameraFarSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/SetCameraFarSettings.h"

using namespace eng;

void CameraFarSettings::Start() {
    Slide = gameObject().GetComponent<Slider>();
    int v = PrefKeys::FarSettings.Get();
    Log::Info("Geting Camera Far Setings 2{}", v);
    // Set without notifying, so showing the stored value does not count as a change by the player.
    if (Slider* s = Slide.get()) s->SetValueWithoutNotify(float(v));
}

void CameraFarSettings::SetValue() {
    Slider* s = Slide.get();
    if (!s) return;
    float v = s->value();
    Log::Info("Seting Camera Far Setings {}", v);
    // Converting NaN or infinity to int is undefined, so neither is stored.
    if (!std::isfinite(v)) return;
    PrefKeys::FarSettings.Set(int(std::trunc(v)));
    if (auto* far = FindObjectOfType<SetCameraFarSettings>()) far->SetFarSettings();
}

ENG_REGISTER(CameraFarSettings)
void CameraFarSettings::Bind(ClassBuilder<CameraFarSettings>& c) {
    c.field("Slide", &CameraFarSettings::Slide).op("SetValue", &CameraFarSettings::SetValue);
}
