#pragma once
// The ads configuration's vocabulary: networks, placements and the records read from the
// document.
#include <string>
#include <string_view>
#include <vector>

enum class AdvertisementType { NONE = 0, Admob, Chartboost, StageAd, AppLovin, AdColony, Vungle, IconAd };

enum class AdvertisementEventType {
    Default = 0,
    GameStart,
    PlayButtonPress,
    SelectionScene,
    GameplayStart,
    GamePause,
    GameComplete,
    GameFail,
    GameplayHome,
    MainMenuExitDialogue,
    GameplayExitDialogue,
};

struct AdvertisementInfo {
    AdvertisementType Type = AdvertisementType::NONE;
    std::string RawType;
    int Percentage = 0;
    int RandomRangeStart = 0;
    int RandomRangeEnd = 0;
};

struct AdvertisementEvent {
    std::string RawName;
    AdvertisementEventType DefinedName = AdvertisementEventType::Default;
    std::vector<AdvertisementInfo> Advertisements;
    int MaximumPercentage = 0;
    int SkipCount = 0;
};

struct IconAd {
    std::string IconURL;
    std::string PlayStoreURL;
};

const char* NameOf(AdvertisementType t);
const char* NameOf(AdvertisementEventType e);
// Case-insensitive; an unknown token is Admob, "none" is NONE.
AdvertisementType AdvertisementTypeFromToken(std::string_view token);
// Case-insensitive; an unknown name is Default.
AdvertisementEventType AdvertisementEventTypeFromName(std::string_view name);
bool EqualsNoCase(std::string_view a, std::string_view b);
