/*
 * Fills in absent settings key by key from their own fallbacks, so stored values are kept and
 * repeated calls change nothing more.
 */
#include "game/menus/DefaultSettings.h"

#include "engine/render/QualitySettings.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void DefaultSettings::SetInitialSettings() {
    if (!PrefKeys::DifficultyLevel.Present()) PrefKeys::DifficultyLevel.Set(PrefKeys::DifficultyLevel.fallback);
    if (!PrefKeys::QualityLevel.Present()) {
        PrefKeys::QualityLevel.Set(PrefKeys::QualityLevel.fallback);
        // A quality level already stored is not applied here.
        QualitySettings::SetQualityLevel(PrefKeys::QualityLevel.fallback, true);
    }
    if (!PrefKeys::MouseSensitivity.Present()) PrefKeys::MouseSensitivity.Set(PrefKeys::MouseSensitivity.fallback);
}
