/*
 * Loads the ads configuration, starts the ad networks and shows ads at the game's placements.
 * Start requests the document named after the package, then the publisher's default one if that
 * fails; whichever way this ends, AdFileDidLoaded completes the start-up. A placement asks
 * AdvertisementHandler for its ad type, passes the delay between ads and tries that network, and
 * Fallback moves on to others while networks are not ready. Nearly all state is static and
 * outlives the scene object, which mainly supplies the icon template.
 */
#include "game/ads/AdInitializer.h"

#include <cctype>
#include <exception>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/Redact.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/WebRequest.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/ads/TOLVSettings.h"
#include "game/menus/RatingSystem.h"
#include "game/menus/TOLVGameplaySettings.h"
#include "game/menus/StartupDialogueDecisions.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {

// True from the request in Start until AdFileDidLoaded, so that a second instance starting
// meanwhile does not load again.
bool startupRunning = false;
// The request still under way, or 0 when there is none. Start's error path and ResetStatics rely
// on that 0.
WebRequest::Id download = 0;

const char* Bool(bool b) { return b ? "true" : "false"; }

// May give null when no such network is there; the callers test for it.
AdNetwork* Network(AdvertisementType t) { return AdNetworks::Get(NameOf(t)); }

// The package identifier goes into a file name and an address: letters, digits, '.', '_', '-'.
bool PackageIsSafe() {
    // "." and ".." consist of allowed characters but name folders, so they are refused separately.
    const std::string p = TOLVSettings::GetANDROID_PACKAGE();
    if (p.empty() || p == "." || p == "..") return false;
    for (unsigned char c : p)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

// Takes the answer of either request. A document that is read is applied and saved, and start-up
// goes on; a failed one leads to the fallback request, or, if it was the fallback itself, to
// start-up without a new document.
void OnDocument(const std::string& url, const WebResponse& r, bool fallback) {
    // The request is over whatever it brought, so nothing may cancel or wait for it from here on.
    download = 0;
    std::string error = r.error;
    if (r.ok()) {
        Log::Info("Tring To Read From {} {}", url, r.body.size() > 4000 ? r.body.substr(0, 4000) + "..." : r.body);
        AdvertisementHandler& h = AdvertisementHandler::GetInstance();
        AdsConfiguration c;
        if (AdvertisementHandler::ReadDocument(r.body, c, error)) {
            // Applied before it is saved: a failed write costs the local copy but not this run's
            // configuration.
            h.Apply(c);
            // Only a document that was read whole becomes the new local copy.
            if (!PackageIsSafe() || !Files::WriteAtomic(h.LocalPath(), r.body))
                Log::Error("Cannot write the ads configuration to {}", h.LocalPath());
            AdInitializer::AdFileDidLoaded();
            return;
        }
        // Both a failed download and an unreadable document end up in error and share the path
        // below.
        error = "the document was refused: " + error;
    }
    Log::Error("Ads configuration from {}: {}", url, error);
    if (!fallback) {
        AdInitializer::RequestFallbackDocument();
        return;
    }
    Log::Error("Error Retrieving Server Ads File");
    AdInitializer::AdFileDidLoaded();
}

void Fetch(const std::string& url, bool fallback) {
    // The url is captured by value, as the answer may come after the caller's string is gone.
    download = WebRequest::GetText(
        url, [url, fallback](const WebResponse& r) { OnDocument(url, r, fallback); }, AdInitializer::DownloadLimits);
}

void RatingEvent(const char* name) { RatingSystem::ReportEvent(name); }

}  // namespace

bool AdInitializer::StartupRunning() { return startupRunning; }

void AdInitializer::ResetStatics() {
    // Cancelled before the rest is cleared, so that a late answer does not fill the fresh state
    // with the old run's configuration.
    if (download) WebRequest::Cancel(download);
    download = 0;
    startupRunning = false;
    AllowedChartboostInitialization = false;
    ShouldShowUpdateDialogue = ShouldShowPrivacyDialogue = ShouldShowInformationDialogue = false;
    InformationDialogueText.clear();
    UpdateDialogueText.clear();
    PrivacyDialogueText.clear();
    PrivacyDialogueURL.clear();
    WillShowPrivacyDialogue = WillShowUpdateDialogueOnMainMenu = false;
    UpdateDialogueVersion = 0;
    UpdateDialogueSkipCount = 0;
    TotalFailuresToTest = 10;
    CurrentFailureIndex = 0;
    ApplicationUploadBrand.clear();
    AD_SHOW_DELAY = 60;
    initialized = false;
    intance.reset();
    // -1 means that no ad has been tried yet; ShowAdWithAdEvent tests for exactly this value.
    LastTime = -1;
    Icons.clear();
    DelayPerIconAd = 0;
    NetworkIds.clear();
    AdvertisementHandler::ResetInstance();
}

void AdInitializer::Start() {
    // Taken over before the early return: a later scene's instance brings its own icon template
    // even though the networks are already set up.
    intance = this;
    if (initialized || startupRunning) return;
    try {
        ApplicationUploadBrand = TOLVSettings::GetApplicationUploadBrand();
        AdvertisementHandler::GetInstance();
        Log::Info("Tryng Onlien File Read");
        // Set before the request. If neither name is usable, the request ends in AdFileDidLoaded
        // at once, and setting the flag afterwards would leave it true for good.
        startupRunning = true;
        RequestPackageDocument();
        Log::Info("Ads Are Initialized {}", Bool(initialized));
    } catch (const std::exception& e) {
        Log::Error("Error Initializing Ads: {}", e.what());
        // With a request still pending, its answer will finish the start-up; doing it here as well
        // would set up the networks twice.
        if (!download) AdFileDidLoaded();   // the start-up still finishes
    }
}

void AdInitializer::RequestPackageDocument() {
    Log::Info("Requesting For Online File");
    if (!PackageIsSafe()) {
        Log::Error("Package identifier \"{}\" cannot name an ads configuration", TOLVSettings::GetANDROID_PACKAGE());
        RequestFallbackDocument();
        return;
    }
    // The false marks the first attempt, whose failure makes OnDocument ask for the default
    // document.
    Fetch(TOLVSettings::AdsServer() + "advertisement_settings/" + TOLVSettings::GetANDROID_PACKAGE() + ".xml", false);
}

// Asks for the publisher's default document. This is the last attempt, so a brand that cannot be
// used in an address goes straight on to AdFileDidLoaded.
void AdInitializer::RequestFallbackDocument() {
    std::string brand = TOLVSettings::GetApplicationUploadBrand();
    bool safe = !brand.empty();
    // Stricter than the package test: a dot is refused too. One bad character keeps safe false for
    // the rest of the loop.
    for (unsigned char c : brand) safe = safe && (std::isalnum(c) || c == '_' || c == '-');
    if (!safe) {
        Log::Error("Publisher account \"{}\" cannot name an ads configuration", brand);
        Log::Error("Error Retrieving Server Ads File");
        AdFileDidLoaded();
        return;
    }
    std::string url = TOLVSettings::AdsServer() + "advertisement_settings/Default_" + brand + ".xml";
    Log::Info("No Ads File With Package Name Found  Trying To Read Default XML File With Path {}", url);
    // The true stops a second failure from asking for the same document again.
    Fetch(url, true);
}

// The common end of start-up, reached with or without a document. It copies the ids, lets the
// dialogues be decided, sets up and caches the networks and stores the level count. An exception
// skips the remaining networks but not the level count.
void AdInitializer::AdFileDidLoaded() {
    startupRunning = false;
    try {
        TOLVSettings& s = TOLVSettings::Instance();
        // Replaces the whole map, so no id from an earlier load stays behind.
        NetworkIds = {{"CHARTBOOST_APP_ID", s.CHARTBOOST_APP_ID},
                      {"CHARTBOOST_APP_SIGNATURE", s.CHARTBOOST_APP_SIGNATURE},
                      {"ADMOB_BANNER_ID", s.ADMOB_BANNER_ID},
                      {"ADMOB_INTERSTITIAL_ID", s.ADMOB_INTERSTITIAL_ID},
                      {"STAGEAD_GAME_ID", s.STAGEAD_GAME_ID},
                      {"STAGEAD_PROJECT_ID", s.STAGEAD_PROJECT_ID},
                      {"ADCOLONY_APP_ID", s.ADCOLONY_APP_ID},
                      {"ADCOLONY_ZONE_ID", s.ADCOLONY_ZONE_ID},
                      {"VUNGLE_APP_ID", s.VUNGLE_APP_ID},
                      {"VUNGLE_PLACEMENT_ID", s.VUNGLE_PLACEMENT_ID},
                      {"FLURRY_KEY", s.FLURRY_KEY}};
        if (const PublisherAccount* p = TOLVSettings::Publisher()) NetworkIds["APPLOVIN_KEY"] = p->AppLovinKey;
        AD_SHOW_DELAY = s.AD_SHOW_DELAY;
        // The instance may be gone by the time a download answers; the static state is filled in
        // regardless.
        if (AdInitializer* me = intance.get()) {
            me->FlurryKey = s.FLURRY_KEY;
            me->StageAdGameID = s.STAGEAD_GAME_ID;
            me->StageAdProjectID = s.STAGEAD_PROJECT_ID;
            me->AdmobBannerUnitID = s.ADMOB_BANNER_ID;
            me->AdmobInterstitialUnitID = s.ADMOB_INTERSTITIAL_ID;
        }
        Log::Info("Delay in Ads {}", AD_SHOW_DELAY);
        Log::Info("All Ad Ids Are Initialized");
        // Ids and signatures are secrets of the publisher's accounts: fingerprints only.
        for (auto& [name, value] : NetworkIds) Log::Info("{} {}", name, Redacted(value));
        // Set before the networks are touched. If one of them throws, a later Start does not
        // repeat the set-up; an exception before this point leaves it open to another try.
        initialized = true;

        // Placed ahead of the networks, so that an exception from one of them cannot skip the
        // decision.
        StartupDialogueDecisions::Decide();

        AllowedChartboostInitialization = true;
        if (AdNetwork* cb = Network(AdvertisementType::Chartboost)) {
            cb->Initialize({{"AppID", s.CHARTBOOST_APP_ID}, {"AppSignature", s.CHARTBOOST_APP_SIGNATURE}});
            Log::Info("I am Caching Chartboost");
            cb->Cache("moreApps");
            cb->Cache("inPlay");
            cb->Cache();
        }
        if (AdNetwork* al = Network(AdvertisementType::AppLovin)) {
            // Without a publisher account the key was never put in, and operator[] then adds an
            // empty entry and passes that on.
            al->Initialize({{"SdkKey", NetworkIds["APPLOVIN_KEY"]}});
            al->Cache();
        }
        if (AdNetwork* ac = Network(AdvertisementType::AdColony)) {
            ac->Initialize({{"AppID", s.ADCOLONY_APP_ID}, {"ZoneID", s.ADCOLONY_ZONE_ID}});
            ac->Cache();
        }
        if (AdNetwork* v = Network(AdvertisementType::Vungle)) {
            v->Initialize({{"AppID", s.VUNGLE_APP_ID}, {"PlacementID", s.VUNGLE_PLACEMENT_ID}});
            v->Cache();
        }
        Analytics::Get().Start(s.FLURRY_KEY);
        Log::Info("Adinitializer Initialized {}", Bool(initialized));
        Log::Info("Initializing Ads");
        if (AdNetwork* st = Network(AdvertisementType::StageAd)) {
            st->Initialize({{"GameID", s.STAGEAD_GAME_ID}});
            st->Cache();
            // Rewarded videos are cached under a name of their own; the ShowStageAdIncentivized
            // methods look for exactly this one.
            st->Cache("rewardedVideo");
        }
        Log::Info("StageAd project {}", Redacted(s.STAGEAD_PROJECT_ID));
        Log::Info("Creating Admob Interstetial");
        if (AdNetwork* am = Network(AdvertisementType::Admob)) {
            am->Initialize({{"BannerID", s.ADMOB_BANNER_ID}, {"InterstitialID", s.ADMOB_INTERSTITIAL_ID}});
            Log::Info("Requesting Admob Interstetial");
            am->Cache();
            Log::Info(am->IsReady() ? "Inter did Loaded...." : "Inter did Failed To Load....");
        }
    } catch (const std::exception& e) {
        Log::Error("Error Initializing Ads: {}", e.what());
    }
    // Whatever happened above, the level selection needs the number of levels.
    int total = TOLVGameplaySettings::Instance().getTotalNoOfLevels();
    PrefKeys::TotalLevels.Set(total);
    Log::Info("Total Levels {}", total);
    Log::Info("All Ads Are Instantiated");
}

// ---- Placements -------------------------------------------------------------------------

void AdInitializer::ShowGameStartedAdd() {
    // The placements share one shape: a full ad, which the delay may hold back, and an icon ad,
    // which it does not. Some also report a rating event or an analytics event.
    Log::Info("Game start");
    ShowAdWithEventType(AdvertisementEventType::GameStart);
    ShowIconAdWithEventType(AdvertisementEventType::GameStart);
}

void AdInitializer::ShowStartButtonPressAdd() {
    ShowAdWithEventType(AdvertisementEventType::PlayButtonPress);
    RatingEvent("StartButtonPress");
    ShowIconAdWithEventType(AdvertisementEventType::PlayButtonPress);
}

void AdInitializer::ShowSelectionScreenEntredAd() {
    ShowAdWithEventType(AdvertisementEventType::SelectionScene);
    ShowIconAdWithEventType(AdvertisementEventType::SelectionScene);
}

void AdInitializer::ShowGamePlayStartAdd() {
    RatingEvent("GameStart");
    LogFlurryEvent("GamePlay Start " + std::to_string(PrefKeys::SelectedLevel.Get()));
    ShowAdWithEventType(AdvertisementEventType::GameplayStart);
    // Ended before it begins again: a level restarted without going home would otherwise still
    // have the previous session open.
    Analytics::Get().EndTimedEvent("GameplayStart Session");
    Analytics::Get().BeginTimedEvent("GameplayStart Session");
    ShowIconAdWithEventType(AdvertisementEventType::GameplayStart);
}

void AdInitializer::ShowGamePausedAdd() {
    ShowAdWithEventType(AdvertisementEventType::GamePause);
    ShowIconAdWithEventType(AdvertisementEventType::GamePause);
}

void AdInitializer::ShowGameCompleteScreenAdd() {
    RatingEvent("GameComplete");
    ShowAdWithEventType(AdvertisementEventType::GameComplete);
    ShowIconAdWithEventType(AdvertisementEventType::GameComplete);
}

void AdInitializer::ShowGameFaillScreenAdd() {
    RatingEvent("GameFail");
    ShowAdWithEventType(AdvertisementEventType::GameFail);
    ShowIconAdWithEventType(AdvertisementEventType::GameFail);
}

void AdInitializer::ShowBackToMainMenuScreenAdd() {
    ShowAdWithEventType(AdvertisementEventType::GameplayHome);
    // Going back to the main menu closes the timed session that ShowGamePlayStartAdd opened.
    Analytics::Get().EndTimedEvent("GameplayStart Session");
    ShowIconAdWithEventType(AdvertisementEventType::GameplayHome);
}

void AdInitializer::ShowMainMenuExitDialogueAdd() {
    ShowAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
    // The exit dialogues report their rating event after the ad attempt, while the completion and
    // failure screens report theirs before it.
    RatingEvent("MainMenuExit");
    ShowIconAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
}

void AdInitializer::ShowGameplayExitDialogueAdd() {
    ShowAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
    RatingEvent("GameplayExit");
    ShowIconAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
}

void AdInitializer::ShowAdWithEventType(AdvertisementEventType e) {
    Log::Info("Trying To Show Ad {}", NameOf(e));
    // Every placement starts with a full allowance of failures; Fallback counts up from here.
    CurrentFailureIndex = 0;
    // Logged before the type is known, so the event counts the placement reached, not an ad shown.
    LogFlurryEvent(NameOf(e));
    AdvertisementType type = AdvertisementHandler::GetInstance().GetAdType(e);
    Log::Info("Get Ad Type {}", NameOf(e));
    ShowAdWithAdEvent(type);
}

// Lets a placement's ad through if more than AD_SHOW_DELAY seconds have passed since the last
// attempt. With a delay of 60 and the last attempt at 100, a call at 150 is told to wait 10 s and
// one at 161 goes through; at exactly 160 it is still refused.
void AdInitializer::ShowAdWithAdEvent(AdvertisementType type) {
    if (type == AdvertisementType::NONE) return;
    Log::Info("Trying To Show Ad {} showing any add", NameOf(type));
    const float now = Time::time;
    // Before the first ad the game time itself is the elapsed time, so with a delay of 60 no
    // placement shows an ad in the first minute.
    const float elapsed = LastTime == -1 ? now : now - LastTime;
    if (elapsed > AD_SHOW_DELAY) {
        // Stamped before the attempt, so the delay starts again even if no network turns out to
        // have an ad.
        LastTime = now;
        Log::Info("Time Difference Between Last Ad Call is {} AD_SHOW_DELAY {}", elapsed, AD_SHOW_DELAY);
        ShowAdWithAdEventUnconditionally(type);
    } else {
        Log::Info("Cannot Show Ad This Time. Please Wait {} (s)", AD_SHOW_DELAY - elapsed);
    }
}

// Tries one network without regard to the delay. Fallback calls it again with the next type, and
// the two alternate until an ad is ready, the type is NONE or IconAd, or the failure limit is
// reached.
void AdInitializer::ShowAdWithAdEventUnconditionally(AdvertisementType type) {
    // NONE from NextAfterFailure ends the chain here. Icon ads are no network's business;
    // ShowIconAdWithEventType puts them up.
    if (type == AdvertisementType::NONE || type == AdvertisementType::IconAd) return;
    Log::Info("Trying To Show Ad {}", NameOf(type));
    AdNetwork* n = Network(type);
    if (type == AdvertisementType::StageAd) Log::Info("Trying To Show Stage Ads");
    if (!n || !n->IsReady()) {
        // Ask for the next one where the network does so, then let the next network try.
        if (n && type != AdvertisementType::StageAd && type != AdvertisementType::AdColony &&
            type != AdvertisementType::Vungle)
            n->Cache();
        Fallback(type);
        return;
    }
    if (type == AdvertisementType::StageAd) Log::Info("Showing Stage Ads");
    if (type == AdvertisementType::AppLovin) Log::Info("Has Interstitial");
    // The callback keeps the bare pointer, so the network object has to live until the ad is
    // closed.
    n->Show("", [type, n](AdResult) {
        if (type == AdvertisementType::Admob) Log::Info("Inter did closed....");
        // Every network gets its next ad ready once one has been seen.
        n->Cache();
    });
}

// Counts a failure and passes on to the type the configuration names next. With a limit of 10,
// failures 1 to 9 each try another network and the tenth gives up, which also ends a configuration
// whose types point at each other in a circle.
void AdInitializer::Fallback(AdvertisementType failed) {
    ++CurrentFailureIndex;
    Log::Info("Ads Failed Till Now {}", CurrentFailureIndex);
    if (CurrentFailureIndex < TotalFailuresToTest) {
        AdvertisementType next = AdvertisementHandler::GetInstance().NextAfterFailure(failed);
        Log::Info("Next Ad To Show After Failure of {} is {}", NameOf(failed), NameOf(next));
        ShowAdWithAdEventUnconditionally(next);
    } else {
        Log::Info("Reached Failure Limit, NO AD SHOWN");
    }
}

// Puts up the icon ad if the event's list contains one anywhere, whatever type GetAdType picks for
// the full ad. Neither the delay nor the failure count applies.
void AdInitializer::ShowIconAdWithEventType(AdvertisementEventType e) {
    const AdvertisementEvent* ev = AdvertisementHandler::GetInstance().Find(e);
    if (!ev) return;
    bool icon = false;
    for (const AdvertisementInfo& a : ev->Advertisements) icon = icon || a.Type == AdvertisementType::IconAd;
    if (!icon) return;
    AdInitializer* me = intance.get();
    const Template* t = me ? me->IconAdGO.get() : nullptr;
    // Being static, this can be called with no instance, no template or no running engine; then
    // there is nothing to show or nowhere to put it.
    if (!t || !Engine::CurrentOrNull()) return;
    Instantiate(*t);
    Log::Info("Showing Icon Ads");
}

// ---- Rewarded videos --------------------------------------------------------------------

void AdInitializer::ShowStageAdIncentivizedGetCoins() {
    AdNetwork* n = Network(AdvertisementType::StageAd);
    // Not being ready is no failure to pass on: no other network is tried, since the reward
    // belongs to this video.
    if (!n || !n->IsReady("rewardedVideo")) return;
    n->Show("rewardedVideo", [n](AdResult r) {
        switch (r) {
            case AdResult::Finished:
                // Coins are given for a finished video alone; a skipped or failed one gives none.
                PurchaseCoinsVideoPlay();
                Log::Info("The ad was successfully shown.");
                break;
            case AdResult::Skipped: Log::Info("The ad was skipped before reaching the end."); break;
            case AdResult::Failed: Log::Error("The ad failed to be shown."); break;
        }
        // Asked for after any result, so that the next press can find a video ready.
        n->Cache("rewardedVideo");
    });
}

// Shows the same video without a reward; the result is just logged.
void AdInitializer::ShowStageAdIncentivized() {
    AdNetwork* n = Network(AdvertisementType::StageAd);
    if (!n || !n->IsReady("rewardedVideo")) return;
    n->Show("rewardedVideo", [n](AdResult r) {
        switch (r) {
            case AdResult::Finished: Log::Info("The ad was successfully shown."); break;
            case AdResult::Skipped: Log::Info("The ad was skipped before reaching the end."); break;
            case AdResult::Failed: Log::Error("The ad failed to be shown."); break;
        }
        n->Cache("rewardedVideo");
    });
}

// Leaves the reward to the caller: the callback gets true for a finished video and false for a
// skipped or failed one. A video that is not ready, or a Show that refuses, also answers false, so
// the caller need not test beforehand.
void AdInitializer::ShowStageAdIncentivized(std::function<void(bool)> callback) {
    AdNetwork* n = Network(AdvertisementType::StageAd);
    if (!n || !n->IsReady("rewardedVideo") ||
        !n->Show("rewardedVideo", [n, callback](AdResult r) {
            // The next video is requested before the caller's code runs, so whatever that code
            // does cannot hold it up.
            n->Cache("rewardedVideo");
            if (callback) callback(r == AdResult::Finished);
        })) {
        if (callback) callback(false);
    }
}

void AdInitializer::PurchaseCoinsVideoPlay() {
    // Added in 64 bits and capped at INT32_MAX: a total already at the top stays there instead of
    // wrapping round to a negative number.
    int64_t total = int64_t(PrefKeys::TotalCoins.Get()) + kCoinsPerVideo;
    PrefKeys::TotalCoins.Set(int32_t(std::min<int64_t>(total, INT32_MAX)));
}

// ---- Others -----------------------------------------------------------------------------

std::string AdInitializer::GetbundleVersion() { return TOLVSettings::GetBUNDLE_VERSION(); }
std::string AdInitializer::GetbundleIdentifier() { return TOLVSettings::GetANDROID_PACKAGE(); }
std::string AdInitializer::GetproductName() { return TOLVSettings::GetNAME(); }

// Adds the bundle version to the name, so "GameStart" in version 1.2 is logged as "GameStart v
// 1.2". An exception is caught here, because the placements log before they show their ad and
// would otherwise lose it.
void AdInitializer::LogFlurryEvent(const std::string& name) {
    try {
        Analytics::Get().LogEvent(name + " v " + TOLVSettings::GetBUNDLE_VERSION());
    } catch (const std::exception& e) {
        Log::Error("Loging Flurry {}", e.what());
    }
}

void AdInitializer::RateUsButtonPress() {
    // The store page setting is a prefix that the package identifier completes.
    UrlOpener::Open(TOLVSettings::Instance().STORE_PAGE + TOLVSettings::GetANDROID_PACKAGE());
}

void AdInitializer::PrivacyPolicyButtonPress() { UrlOpener::Open(PrivacyDialogueURL); }

void AdInitializer::MoreAppsButtonPress() {
    // A brand with no publisher account has no page to open. This button logs a warning then,
    // while the three social buttons below do nothing.
    if (const PublisherAccount* p = TOLVSettings::Publisher()) UrlOpener::Open(p->MoreAppsURL);
    else Log::Warning("No publisher account \"{}\" for the more-apps page", TOLVSettings::GetApplicationUploadBrand());
}

void AdInitializer::ShowCBMoreApps() {
    Log::Info("Showing Chartboost more apps");
    if (AdNetwork* n = Network(AdvertisementType::Chartboost)) n->ShowMoreApps();
}

void AdInitializer::FBButtonClick() {
    if (const PublisherAccount* p = TOLVSettings::Publisher()) UrlOpener::Open(p->FacebookURL);
}
void AdInitializer::TwitterButtonClick() {
    if (const PublisherAccount* p = TOLVSettings::Publisher()) UrlOpener::Open(p->TwitterURL);
}
void AdInitializer::GPlusButtonClick() {
    if (const PublisherAccount* p = TOLVSettings::Publisher()) UrlOpener::Open(p->GPlusURL);
}

ENG_REGISTER(AdInitializer)
void AdInitializer::Bind(ClassBuilder<AdInitializer>& c) {
    // The op names are separate strings and need not match the method:
    // "ShowStageAdIncentivizedGetCoins" runs WatchVideoNonStatic, and "RateUsButtonPress" runs the
    // NonStatic variant, so renaming a method leaves the bound name as it is.
    c.field("IconAdGO", &AdInitializer::IconAdGO)
        .field("FlurryKey", &AdInitializer::FlurryKey)
        .field("FlurryKeySecondary", &AdInitializer::FlurryKeySecondary)
        .field("StageAdGameID", &AdInitializer::StageAdGameID)
        .field("StageAdProjectID", &AdInitializer::StageAdProjectID)
        .field("AdmobBannerUnitID", &AdInitializer::AdmobBannerUnitID)
        .field("AdmobInterstitialUnitID", &AdInitializer::AdmobInterstitialUnitID)
        .op("ShowGameStartedAddNonStatic", &AdInitializer::ShowGameStartedAddNonStatic)
        .op("ShowStartButtonPressAddNonStatic", &AdInitializer::ShowStartButtonPressAddNonStatic)
        .op("ShowSelectionScreenEntredAdNonStatic", &AdInitializer::ShowSelectionScreenEntredAdNonStatic)
        .op("ShowGamePlayStartAddNonStatic", &AdInitializer::ShowGamePlayStartAddNonStatic)
        .op("ShowGamePausedAddNonStatic", &AdInitializer::ShowGamePausedAddNonStatic)
        .op("ShowGameCompleteScreenAddNonStatic", &AdInitializer::ShowGameCompleteScreenAddNonStatic)
        .op("ShowGameFaillScreenAddNonStatic", &AdInitializer::ShowGameFaillScreenAddNonStatic)
        .op("ShowBackToMainMenuScreenAddNonStatic", &AdInitializer::ShowBackToMainMenuScreenAddNonStatic)
        .op("ShowMainMenuExitDialogueAddNonStatic", &AdInitializer::ShowMainMenuExitDialogueAddNonStatic)
        .op("ShowGameplayExitDialogueAddNonStatic", &AdInitializer::ShowGameplayExitDialogueAddNonStatic)
        .op("RateUsButtonPress", &AdInitializer::RateUsButtonPressNonStatic)
        .op("PrivacyPolicyButtonPress", &AdInitializer::PrivacyPolicyButtonPressNonStatic)
        .op("MoreAppsButtonPress", &AdInitializer::MoreAppsButtonPressNonStatic)
        .op("ShowStageAdIncentivizedGetCoins", &AdInitializer::WatchVideoNonStatic);
}
