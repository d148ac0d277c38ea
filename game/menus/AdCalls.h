#pragma once
// The ad placements and links that the menus and screens request, in one place. Each request is
// counted and logged ("Ad request NAME": the screens' tests read them) and handed to the ad
// initializer, which decides by itself whether an ad shows; no caller ever waits for an ad.
#include <string>

namespace AdCalls {

void ShowGameStartedAdd();
void ShowStartButtonPressAdd();
void ShowSelectionScreenEntredAd();
void ShowGamePlayStartAdd();
void ShowGamePausedAdd();
void ShowGameCompleteScreenAdd();
void ShowBackToMainMenuScreenAdd();
void ShowMainMenuExitDialogueAdd();
void ShowGameplayExitDialogueAdd();
void ShowBannerView();
void HideBannerView();
bool initialized();

void MoreAppsButtonPress();
void ShowCBMoreApps();
void RateUsButtonPress();
void PrivacyPolicyButtonPress();
void FBButtonClick();
void TwitterButtonClick();
void GPlusButtonClick();

std::string GetbundleVersion();

// How often a placement or link has been requested since the last Reset (by operation name).
int Count(const std::string& operation);
void Reset();

}  // namespace AdCalls
