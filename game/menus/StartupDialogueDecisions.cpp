#include "game/menus/StartupDialogueDecisions.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/TOLVSettings.h"

using namespace eng;

void StartupDialogueDecisions::Decide() {
    const int saved = Prefs::GetInt("UpdateDialogueSkip");
    bool offer = AdInitializer::ShouldShowUpdateDialogue;
    if (offer && AdInitializer::UpdateDialogueSkipCount != 0) {
        if (saved < AdInitializer::UpdateDialogueSkipCount) {
            Prefs::SetInt("UpdateDialogueSkip", saved + 1);
            offer = false;
        } else {
            Prefs::SetInt("UpdateDialogueSkip", 0);
        }
    }
    const std::string version = TOLVSettings::GetBUNDLE_VERSION();
    const float current = std::strtof(version.c_str(), nullptr);
    if (offer) offer = AdInitializer::UpdateDialogueVersion > current;
    AdInitializer::WillShowUpdateDialogueOnMainMenu = offer;

    if (AdInitializer::ShouldShowPrivacyDialogue && Prefs::GetInt("PrivacyPolicy") == 0) {
        AdInitializer::WillShowPrivacyDialogue = true;
        Prefs::SetInt("PrivacyPolicy", 1);
    }
    Log::Info("Final Show Update Dialogue Values | {} {}", AdInitializer::ShouldShowUpdateDialogue, offer);
    Log::Info("Current Version {}", current);
    Log::Info("Latest Live Version {}", AdInitializer::UpdateDialogueVersion);
    Log::Info(" SavedSkipCount {}", Prefs::GetInt("UpdateDialogueSkip"));
}
