/*
 * Translates between the words of the ads configuration and the enums, through two name tables
 * indexed by enum value. NameOf goes from value to name, and the two parsing functions search the
 * same tables without regard to case, each with its own fallback for unknown words.
 */
#include "game/ads/AdvertisementTypes.h"

#include <cctype>

namespace {
// The order must follow AdvertisementType exactly: index 5 is both AdColony and "AdColony".
constexpr const char* kTypes[] = {"NONE", "Admob", "Chartboost", "StageAd", "AppLovin", "AdColony", "Vungle", "IconAd"};
constexpr const char* kEvents[] = {"Default",  "GameStart",    "PlayButtonPress", "SelectionScene",
                                   "GameplayStart", "GamePause", "GameComplete", "GameFail",
                                   "GameplayHome", "MainMenuExitDialogue", "GameplayExitDialogue"};
}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters: std::tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

const char* NameOf(AdvertisementType t) {
    int i = int(t);
    return i >= 0 && i < int(std::size(kTypes)) ? kTypes[i] : "NONE";
}

const char* NameOf(AdvertisementEventType e) {
    int i = int(e);
    return i >= 0 && i < int(std::size(kEvents)) ? kEvents[i] : "Default";
}

AdvertisementType AdvertisementTypeFromToken(std::string_view token) {
    if (EqualsNoCase(token, "none")) return AdvertisementType::NONE;
    // The search starts after NONE, which was handled above. "adcolony" matches at index 5; an
    // empty or padded token such as " none" matches nothing and becomes Admob.
    for (int i = int(AdvertisementType::Admob); i <= int(AdvertisementType::IconAd); ++i)
        if (EqualsNoCase(token, kTypes[i])) return AdvertisementType(i);
    return AdvertisementType::Admob;
}

AdvertisementEventType AdvertisementEventTypeFromName(std::string_view name) {
    for (int i = int(AdvertisementEventType::GameStart); i <= int(AdvertisementEventType::GameplayExitDialogue); ++i)
        if (EqualsNoCase(name, kEvents[i])) return AdvertisementEventType(i);
    return AdvertisementEventType::Default;
}
