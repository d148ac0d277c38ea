/*
 * Start applies the default settings, finds the dropdown on its own object and shows the stored
 * level. SetValue then saves the shown choice and switches the engine to it.
 */
#include "game/menus/QualitySettingsDropDown.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "game/menus/DefaultSettings.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void QualitySettingsDropDown::Start() {
    DefaultSettings::SetInitialSettings();
    Quality = gameObject().GetComponent<Dropdown>();
    SetInitialValue();
}

void QualitySettingsDropDown::SetInitialValue() {
    Dropdown* d = Quality.get();
    if (!d) return;
    if (d->options.empty()) d->AddOptions(QualitySettings::names());
    int v = PrefKeys::QualityLevel.Get();
    // With three options, a stored 7 becomes 2 and -1 becomes 0. The inner max keeps the upper
    // bound at 0 for an empty list.
    int shown = std::clamp(v, 0, std::max(0, int(d->options.size()) - 1));
    if (shown != v) Log::Warning("QualityLevel {} is not a quality level; {} is used", v, shown);
    d->SetValueWithoutNotify(shown);
    // Called directly because the silent set above does not notify; it also overwrites an
    // out-of-range stored level with the corrected one.
    SetValue();
}

void QualitySettingsDropDown::SetValue() {
    Dropdown* d = Quality.get();
    if (!d) return;
    PrefKeys::QualityLevel.Set(d->value());
    QualitySettings::SetQualityLevel(d->value(), true);
}

ENG_REGISTER(QualitySettingsDropDown)
void QualitySettingsDropDown::Bind(ClassBuilder<QualitySettingsDropDown>& c) {
    c.field("Quality", &QualitySettingsDropDown::Quality)
        .op("SetInitialValue", &QualitySettingsDropDown::SetInitialValue)
        .op("SetValue", &QualitySettingsDropDown::SetValue);
}
