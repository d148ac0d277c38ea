/*
 * Narrows the configured update offer by the skip counter and then by the version, and publishes
 * both decisions as flags in AdInitializer for the main menu to read.
 */
#include "game/menus/StartupDialogueDecisions.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/TOLVSettings.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void StartupDialogueDecisions::Decide() {
    const int saved = PrefKeys::UpdateDialogueSkip.Get();
    bool offer = AdInitializer::ShouldShowUpdateDialogue;
    if (offer && AdInitializer::UpdateDialogueSkipCount != 0) {
        // With a skip count of 2, saved goes 0 to 1 and 1 to 2 without an offer; the third run
        // resets it to 0 and lets the offer through to the version check. A skip count of 0
        // bypasses the counter.
        if (saved < AdInitializer::UpdateDialogueSkipCount) {
            PrefKeys::UpdateDialogueSkip.Set(saved + 1);
            offer = false;
        } else {
            PrefKeys::UpdateDialogueSkip.Set(0);
        }
    }
    const std::string version = TOLVSettings::GetBUNDLE_VERSION();
    const float current = std::strtof(version.c_str(), nullptr);
    if (offer) offer = AdInitializer::UpdateDialogueVersion > current;
    AdInitializer::WillShowUpdateDialogueOnMainMenu = offer;

    if (AdInitializer::ShouldShowPrivacyDialogue && PrefKeys::PrivacyPolicy.Get() == 0) {
        AdInitializer::WillShowPrivacyDialogue = true;
        // Marked as soon as the notice is decided on, not when it is displayed.
        PrefKeys::PrivacyPolicy.Set(1);
    }
    Log::Info("Final Show Update Dialogue Values | {} {}", AdInitializer::ShouldShowUpdateDialogue, offer);
    Log::Info("Current Version {}", current);
    Log::Info("Latest Live Version {}", AdInitializer::UpdateDialogueVersion);
    Log::Info(" SavedSkipCount {}", PrefKeys::UpdateDialogueSkip.Get());
}
