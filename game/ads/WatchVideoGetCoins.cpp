/*
 * Passes a button press on to the ad initializer; the method is registered by name as an
 * operation.
 */
#include "game/ads/WatchVideoGetCoins.h"

#include "game/ads/AdInitializer.h"

using namespace eng;

void WatchVideoGetCoins::WatchVideoAndGetCoins() { AdInitializer::ShowStageAdIncentivizedGetCoins(); }

ENG_REGISTER(WatchVideoGetCoins)
void WatchVideoGetCoins::Bind(ClassBuilder<WatchVideoGetCoins>& c) {
    c.op("WatchVideoAndGetCoins", &WatchVideoGetCoins::WatchVideoAndGetCoins);
}
