/*
 * Draws the test button on each GUI pass and asks for a rewarded video when it is pressed with an
 * ad ready. Nothing is remembered between passes; readiness is asked anew each time.
 */
#include "game/ads/StageAdsRewardedButton.h"

#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/GUI.h"
#include "game/menus/TimeHalt.h"
#include "game/ads/AdInitializer.h"

using namespace eng;

void StageAdsRewardedButton::OnGUI() {
    // The test buttons keep out of the way of a halting screen or an ad.
    if (TimeHalt::Halted() || AdScreen::Current()) return;
    const std::string zone = zoneId.empty() ? std::string() : zoneId;
    AdNetwork* n = AdNetworks::Get("StageAd");
    const bool ready = n && n->IsReady(zone);
    // Button comes first in the condition, so it is drawn even while waiting; a press is then
    // dropped.
    if (GUI::Button({10, 10, 250, 200}, ready ? "Show Ad" : "Waiting...") && ready)
        AdInitializer::ShowStageAdIncentivized([](bool watched) {
            if (watched) Log::Info("Incentivize User");
        });
}

ENG_REGISTER(StageAdsRewardedButton)
void StageAdsRewardedButton::Bind(ClassBuilder<StageAdsRewardedButton>& c) {
    c.field("zoneId", &StageAdsRewardedButton::zoneId).field("rewardQty", &StageAdsRewardedButton::rewardQty);
}
