/*
 * Carries the difficulty between the store and the dropdown on the same object. Start fills in
 * absent settings, finds the dropdown and shows the stored value; SetValue goes the other way and
 * stores what the dropdown holds. Without a dropdown neither direction does anything beyond the
 * defaults and the log.
 */
#include "game/menus/DifficultySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/menus/DefaultSettings.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void DifficultySettings::Start() {
    Log::Info("Seting Initial Values");
    DefaultSettings::SetInitialSettings();
    Difficulty = gameObject().GetComponent<Dropdown>();
    SetInitialValue();
}

void DifficultySettings::SetInitialValue() {
    DefaultSettings::SetInitialSettings();
    int v = PrefKeys::DifficultyLevel.Get();
    Log::Info("Value {}", v);
    Log::Info("Setting Difficulty Level 2{}", v);
    Dropdown* d = Difficulty.get();
    if (!d) return;
    // A stored value outside the list shows the nearest difficulty; the store keeps what it has
    // until the player chooses.
    int shown = std::clamp(v, 0, std::max(0, int(d->options.size()) - 1));
    // With four options a stored 7 shows as 3 and a stored -1 as 0; an empty list gives 0.
    if (shown != v) Log::Warning("DifficultyLevel {} is not on the list; the dropdown shows {}", v, shown);
    // Set without notifying, so that merely showing a clamped value does not count as the player's
    // choice.
    d->SetValueWithoutNotify(shown);
}

void DifficultySettings::SetValue() {
    Dropdown* d = Difficulty.get();
    if (!d) return;
    Log::Info("Setting Difficulty Level 3{}", d->value());
    PrefKeys::DifficultyLevel.Set(d->value());
}

ENG_REGISTER(DifficultySettings)
void DifficultySettings::Bind(ClassBuilder<DifficultySettings>& c) {
    c.field("Difficulty", &DifficultySettings::Difficulty)
        .op("SetInitialValue", &DifficultySettings::SetInitialValue)
        .op("SetValue", &DifficultySettings::SetValue);
}
