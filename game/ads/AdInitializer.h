#pragma once
// The ad placements and the ads start-up. Almost all of its state is static and outlives scene
// changes: the first scene that carries it starts the ad networks and fetches the configuration
// once per run. Every placement decides by itself whether an ad shows and never blocks: at
// worst it logs why nothing showed.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/services/WebRequest.h"
#include "game/ads/AdvertisementTypes.h"

class AdInitializer : public eng::Behaviour {
    ENG_CLASS(AdInitializer, eng::Behaviour)
public:
    // Scene-configured.
    eng::TemplateRef IconAdGO;
    std::string FlurryKey, FlurryKeySecondary;
    std::string StageAdGameID, StageAdProjectID;
    std::string AdmobBannerUnitID, AdmobInterstitialUnitID;

    static inline bool AllowedChartboostInitialization = false;
    static inline bool ShouldShowUpdateDialogue = false;
    static inline bool ShouldShowPrivacyDialogue = false;
    static inline bool ShouldShowInformationDialogue = false;
    static inline std::string InformationDialogueText, UpdateDialogueText, PrivacyDialogueText, PrivacyDialogueURL;
    static inline bool WillShowPrivacyDialogue = false;
    static inline bool WillShowUpdateDialogueOnMainMenu = false;
    static inline float UpdateDialogueVersion = 0;
    static inline int UpdateDialogueSkipCount = 0;
    static inline int TotalFailuresToTest = 10;
    static inline int CurrentFailureIndex = 0;
    static inline std::string ApplicationUploadBrand;
    static inline float AD_SHOW_DELAY = 60;
    static inline bool initialized = false;
    static inline eng::Ref<AdInitializer> intance;
    static inline float LastTime = -1;
    static inline std::vector<IconAd> Icons;
    static inline float DelayPerIconAd = 0;
    // Limits of the configuration download: a document is small and the start-up must not hang.
    static inline eng::WebRequestLimits DownloadLimits{.connectTimeoutMs = 5000, .totalTimeoutMs = 15000,
                                                       .maxBodyBytes = 1u << 20, .maxRedirects = 3};

    // Placements.
    static void ShowGameStartedAdd();
    static void ShowStartButtonPressAdd();
    static void ShowSelectionScreenEntredAd();
    static void ShowGamePlayStartAdd();
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();
    static void ShowMainMenuExitDialogueAdd();
    static void ShowGameplayExitDialogueAdd();
    void ShowGameStartedAddNonStatic() { ShowGameStartedAdd(); }
    void ShowStartButtonPressAddNonStatic() { ShowStartButtonPressAdd(); }
    void ShowSelectionScreenEntredAdNonStatic() { ShowSelectionScreenEntredAd(); }
    void ShowGamePlayStartAddNonStatic() { ShowGamePlayStartAdd(); }
    void ShowGamePausedAddNonStatic() { ShowGamePausedAdd(); }
    void ShowGameCompleteScreenAddNonStatic() { ShowGameCompleteScreenAdd(); }
    void ShowGameFaillScreenAddNonStatic() { ShowGameFaillScreenAdd(); }
    void ShowBackToMainMenuScreenAddNonStatic() { ShowBackToMainMenuScreenAdd(); }
    void ShowMainMenuExitDialogueAddNonStatic() { ShowMainMenuExitDialogueAdd(); }
    void ShowGameplayExitDialogueAddNonStatic() { ShowGameplayExitDialogueAdd(); }

    static void ShowAdWithEventType(AdvertisementEventType e);
    static void ShowIconAdWithEventType(AdvertisementEventType e);
    static void ShowAdWithAdEvent(AdvertisementType type);
    static void ShowAdWithAdEventUnconditionally(AdvertisementType type);

    // Rewarded videos.
    static void ShowStageAdIncentivizedGetCoins();
    static void ShowStageAdIncentivized();
    static void ShowStageAdIncentivized(std::function<void(bool)> callback);
    static void PurchaseCoinsVideoPlay();
    static constexpr int kCoinsPerVideo = 10000;

    // Others.
    static void ShowBannerView() {}
    static void HideBannerView() {}
    static std::string GetbundleVersion();
    static std::string GetbundleIdentifier();
    static std::string GetproductName();
    static void LogFlurryEvent(const std::string& name);
    static void RateUsButtonPress();
    static void PrivacyPolicyButtonPress();
    static void MoreAppsButtonPress();
    static void ShowCBMoreApps();
    static void FBButtonClick();
    static void TwitterButtonClick();
    static void GPlusButtonClick();
    // Op twins for buttons and messages.
    void RateUsButtonPressNonStatic() { RateUsButtonPress(); }
    void PrivacyPolicyButtonPressNonStatic() { PrivacyPolicyButtonPress(); }
    void MoreAppsButtonPressNonStatic() { MoreAppsButtonPress(); }
    void WatchVideoNonStatic() { ShowStageAdIncentivizedGetCoins(); }

    // The network ids in force after the start-up (setting name -> value).
    static inline std::map<std::string, std::string> NetworkIds;
    // True while the start-up waits for the download.
    static bool StartupRunning();
    // Back to a fresh run (tests).
    static void ResetStatics();

    void Start() override;

    // The start-up's steps, run from the download's results on the main thread.
    static void RequestPackageDocument();
    static void RequestFallbackDocument();
    static void AdFileDidLoaded();

private:
    static void Fallback(AdvertisementType failed);
};
