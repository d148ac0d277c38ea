/*
 * Draws a grid of buttons and runs the action of the one pressed. The placement buttons go through
 * AdInitializer's usual path, where the delay between ads can refuse them. The network buttons
 * skip that delay, but a network that is not ready still hands over to the next one, so the ad
 * seen may come from another network than the label says.
 */
#include "game/ads/AdCallingTest.h"

#include <functional>
#include <utility>

#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/GUI.h"
#include "game/menus/TimeHalt.h"
#include "game/ads/AdInitializer.h"

using namespace eng;

void AdCallingTest::OnGUI() {
    // The test buttons keep out of the way of a halting screen or an ad.
    if (TimeHalt::Halted() || AdScreen::Current()) return;
    using A = AdInitializer;
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Game Started", A::ShowGameStartedAdd},
        {"Start Button", A::ShowStartButtonPressAdd},
        {"Selection Screen", A::ShowSelectionScreenEntredAd},
        {"Gameplay Start", A::ShowGamePlayStartAdd},
        {"Game Paused", A::ShowGamePausedAdd},
        {"Game Complete", A::ShowGameCompleteScreenAdd},
        {"Game Fail", A::ShowGameFaillScreenAdd},
        {"Back To Main Menu", A::ShowBackToMainMenuScreenAdd},
        {"Main Menu Exit", A::ShowMainMenuExitDialogueAdd},
        {"Gameplay Exit", A::ShowGameplayExitDialogueAdd},
        {"Admob", [] { A::ShowAdWithAdEventUnconditionally(AdvertisementType::Admob); }},
        {"Chartboost", [] { A::ShowAdWithAdEventUnconditionally(AdvertisementType::Chartboost); }},
        {"StageAd", [] { A::ShowAdWithAdEventUnconditionally(AdvertisementType::StageAd); }},
        {"AppLovin", [] { A::ShowAdWithAdEventUnconditionally(AdvertisementType::AppLovin); }},
        {"AdColony", [] { A::ShowAdWithAdEventUnconditionally(AdvertisementType::AdColony); }},
        {"Vungle", [] { A::ShowAdWithAdEventUnconditionally(AdvertisementType::Vungle); }},
        {"Chartboost More Apps", A::ShowCBMoreApps},
        {"Rewarded Video", [] { A::ShowStageAdIncentivizedGetCoins(); }},
        {"Show Banner", A::ShowBannerView},
        {"Hide Banner", A::HideBannerView},
    };
    int i = 0;
    for (const auto& [label, action] : buttons) {
        // Ten buttons to a column, columns 230 apart and rows 46. Button 12 lands in column 1, row
        // 2, at x = 510 and y = 102. A third column would start at x = 740, where AdCallingTestJS
        // draws its own.
        const float x = 280.0f + float(i / 10) * 230.0f, y = 10.0f + float(i % 10) * 46.0f;
        if (GUI::Button({x, y, 220, 40}, label)) action();
        ++i;
    }
}

ENG_REGISTER(AdCallingTest)
void AdCallingTest::Bind(ClassBuilder<AdCallingTest>&) {}
