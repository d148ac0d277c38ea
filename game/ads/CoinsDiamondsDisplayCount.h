#pragma once
// Shows the coin and diamond balances; either text may be left unset.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

class CoinsDiamondsDisplayCount : public eng::Behaviour {
    ENG_CLASS(CoinsDiamondsDisplayCount, eng::Behaviour)
public:
    eng::Ref<eng::Text> CoinsCountDisplay;
    eng::Ref<eng::Text> DiamondsCountDisplay;
    void Update() override;
};
