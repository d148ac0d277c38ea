#pragma once
// Ids of the video interstitial network; configuration, filled from the build's settings.
#include <string>

struct Constants {
    static inline std::string AppId = "AppId";
    static inline std::string InterstitialZoneId = "InterstitialZoneId";
    static inline std::string CurrencyZoneId = "CurrencyZoneId";
};
