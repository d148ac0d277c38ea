/*
 * Copies the stored coin and diamond totals into their texts on every Update, so a changed balance
 * appears without any notification. Each text is checked separately, so one left unset does not
 * stop the other.
 */
#include "game/ads/CoinsDiamondsDisplayCount.h"

#include <string>

#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void CoinsDiamondsDisplayCount::Update() {
    if (Text* c = CoinsCountDisplay.get()) c->SetText(std::to_string(PrefKeys::TotalCoins.Get()));
    if (Text* d = DiamondsCountDisplay.get()) d->SetText(std::to_string(PrefKeys::TotalDiamonds.Get()));
}

ENG_REGISTER(CoinsDiamondsDisplayCount)
void CoinsDiamondsDisplayCount::Bind(ClassBuilder<CoinsDiamondsDisplayCount>& c) {
    c.field("CoinsCountDisplay", &CoinsDiamondsDisplayCount::CoinsCountDisplay)
        .field("DiamondsCountDisplay", &CoinsDiamondsDisplayCount::DiamondsCountDisplay);
}
