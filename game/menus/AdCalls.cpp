/*
 * Passes ad and link requests on to AdInitializer after counting and logging them. The request
 * functions share one pattern: Request first, with the function's own name as the key, then the
 * call of the same name. Count reads the tally back by that name, and Reset empties it. A new
 * request function has to repeat its name as the text, or Count will not find it under that name.
 */
#include "game/menus/AdCalls.h"

#include <map>

#include "engine/core/Log.h"
#include "game/ads/AdInitializer.h"

namespace AdCalls {
namespace {

// The map is created on first use, so a request made while other static objects are still being
// set up finds it ready.
std::map<std::string, int>& Counts() {
    static std::map<std::string, int> c;
    return c;
}

void Request(const char* op) {
    // A missing entry starts at 0, so the first request makes it 1.
    ++Counts()[op];
    eng::Log::Info("Ad request {}", op);
}

}  // namespace

void ShowGameStartedAdd() {
    Request("ShowGameStartedAdd");
    AdInitializer::ShowGameStartedAdd();
}
void ShowStartButtonPressAdd() {
    Request("ShowStartButtonPressAdd");
    AdInitializer::ShowStartButtonPressAdd();
}
void ShowSelectionScreenEntredAd() {
    Request("ShowSelectionScreenEntredAd");
    AdInitializer::ShowSelectionScreenEntredAd();
}
void ShowGamePlayStartAdd() {
    Request("ShowGamePlayStartAdd");
    AdInitializer::ShowGamePlayStartAdd();
}
void ShowGamePausedAdd() {
    Request("ShowGamePausedAdd");
    AdInitializer::ShowGamePausedAdd();
}
void ShowGameCompleteScreenAdd() {
    Request("ShowGameCompleteScreenAdd");
    AdInitializer::ShowGameCompleteScreenAdd();
}
void ShowBackToMainMenuScreenAdd() {
    Request("ShowBackToMainMenuScreenAdd");
    AdInitializer::ShowBackToMainMenuScreenAdd();
}
void ShowMainMenuExitDialogueAdd() {
    Request("ShowMainMenuExitDialogueAdd");
    AdInitializer::ShowMainMenuExitDialogueAdd();
}
void ShowGameplayExitDialogueAdd() {
    Request("ShowGameplayExitDialogueAdd");
    AdInitializer::ShowGameplayExitDialogueAdd();
}
void ShowBannerView() {
    Request("ShowBannerView");
    AdInitializer::ShowBannerView();
}
void HideBannerView() {
    Request("HideBannerView");
    AdInitializer::HideBannerView();
}
// A plain query: it is neither counted nor logged.
bool initialized() { return AdInitializer::initialized; }

void MoreAppsButtonPress() {
    Request("MoreAppsButtonPress");
    AdInitializer::MoreAppsButtonPress();
}
void ShowCBMoreApps() {
    Request("ShowCBMoreApps");
    AdInitializer::ShowCBMoreApps();
}
void RateUsButtonPress() {
    Request("RateUsButtonPress");
    AdInitializer::RateUsButtonPress();
}
void PrivacyPolicyButtonPress() {
    Request("PrivacyPolicyButtonPress");
    AdInitializer::PrivacyPolicyButtonPress();
}
void FBButtonClick() {
    Request("FBButtonClick");
    AdInitializer::FBButtonClick();
}
void TwitterButtonClick() {
    Request("TwitterButtonClick");
    AdInitializer::TwitterButtonClick();
}
void GPlusButtonClick() {
    Request("GPlusButtonClick");
    AdInitializer::GPlusButtonClick();
}

std::string GetbundleVersion() { return AdInitializer::GetbundleVersion(); }

int Count(const std::string& operation) {
    auto it = Counts().find(operation);
    // Looking up with find keeps an unknown name out of the map; it reads as 0.
    return it == Counts().end() ? 0 : it->second;
}

void Reset() { Counts().clear(); }

}  // namespace AdCalls
