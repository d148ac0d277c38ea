#pragma once
// The build's ad settings, read once from content/ads/"TOLV Ids.xml"; a fresh set of defaults
// when the file is missing or unreadable. Every text field defaults to its own field name, the
// ad delay to 60 seconds.
#include <string>
#include <vector>

// A store account the game is published under: its pages and its interstitial network key.
struct PublisherAccount {
    std::string Name;
    std::string MoreAppsURL;
    std::string FacebookURL;
    std::string TwitterURL;
    std::string GPlusURL;
    std::string AppLovinKey;
};

class TOLVSettings {
public:
    std::string ANDROID_PACKAGE = "ANDROID_PACKAGE";
    std::string NAME = "NAME";
    std::string BUNDLE_VERSION = "BUNDLE_VERSION";
    std::string ApplicationUploadBrand = "ApplicationUploadBrand";   // a name of `Publishers`
    float AD_SHOW_DELAY = 60;
    // The configuration server's base address (ends with '/'); "--ads-server" and the
    // preferences key "AdsServer" override it.
    std::string ADS_SERVER = "https://ads.clownhouse.invalid/";
    std::string STORE_PAGE = "https://play.google.com/store/apps/details?id=";
    std::string CHARTBOOST_APP_ID = "CHARTBOOST_APP_ID";
    std::string CHARTBOOST_APP_SIGNATURE = "CHARTBOOST_APP_SIGNATURE";
    std::string ADMOB_BANNER_ID = "ADMOB_BANNER_ID";
    std::string ADMOB_INTERSTITIAL_ID = "ADMOB_INTERSTITIAL_ID";
    std::string STAGEAD_GAME_ID = "STAGEAD_GAME_ID";
    std::string STAGEAD_PROJECT_ID = "STAGEAD_PROJECT_ID";
    std::string ADCOLONY_APP_ID = "ADCOLONY_APP_ID";
    std::string ADCOLONY_ZONE_ID = "ADCOLONY_ZONE_ID";
    std::string VUNGLE_APP_ID = "VUNGLE_APP_ID";
    std::string VUNGLE_PLACEMENT_ID = "VUNGLE_PLACEMENT_ID";
    std::string FLURRY_KEY = "FLURRY_KEY";
    std::vector<PublisherAccount> Publishers;

    static TOLVSettings& Instance();
    // Reads the settings file again (tests); false with a log line when it is unusable.
    static bool Reload();
    static void ResetToDefaults();

    static std::string GetANDROID_PACKAGE() { return Instance().ANDROID_PACKAGE; }
    static void SetANDROID_PACKAGE(const std::string& v) { Instance().ANDROID_PACKAGE = v; }
    static std::string GetNAME() { return Instance().NAME; }
    static void SetNAME(const std::string& v) { Instance().NAME = v; }
    static std::string GetBUNDLE_VERSION() { return Instance().BUNDLE_VERSION; }
    static void SetBUNDLE_VERSION(const std::string& v) { Instance().BUNDLE_VERSION = v; }
    static std::string GetApplicationUploadBrand() { return Instance().ApplicationUploadBrand; }
    // Only a listed account is taken (matched without regard to case); false otherwise.
    static bool SetApplicationUploadBrand(const std::string& name);
    static float GetAD_SHOW_DELAY() { return Instance().AD_SHOW_DELAY; }
    static void SetAD_SHOW_DELAY(float v) { Instance().AD_SHOW_DELAY = v; }
    static const PublisherAccount* Publisher();   // the current account, or null
    // The server's base address in force: "--ads-server", else "AdsServer", else ADS_SERVER.
    static std::string AdsServer();
};
