#pragma once
// One tier of the card gift: the coin and diamond amounts it can give.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

struct RandomCardTier {
    std::vector<int> Diamonds;
    std::vector<int> Coins;
    int TierId = 0;

    // Draws coins, diamonds or the item gift, adds it to its balance and returns the message.
    std::string GiveRandomGift() const;
    void Init() {}
    static void BindRecord(eng::RecordBuilder<RandomCardTier>& r);
};
