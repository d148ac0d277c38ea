#include "game/ads/CoinsDiamondsDisplayCount.h"

#include <string>

#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"

using namespace eng;

void CoinsDiamondsDisplayCount::Update() {
    if (Text* c = CoinsCountDisplay.get()) c->SetText(std::to_string(Prefs::GetInt("TotalCoins")));
    if (Text* d = DiamondsCountDisplay.get()) d->SetText(std::to_string(Prefs::GetInt("TotalDiamonds")));
}

ENG_REGISTER(CoinsDiamondsDisplayCount)
void CoinsDiamondsDisplayCount::Bind(ClassBuilder<CoinsDiamondsDisplayCount>& c) {
    c.field("CoinsCountDisplay", &CoinsDiamondsDisplayCount::CoinsCountDisplay)
        .field("DiamondsCountDisplay", &CoinsDiamondsDisplayCount::DiamondsCountDisplay);
}
