/*
 * Gives one card gift: a first draw picks coins, diamonds or the mystery box, a second picks the
 * amount where the tier lists several. The gift is already in the player's balance when the
 * message comes back, so the caller has only to show it.
 */
#include "game/ads/RandomCardTier.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {

// Balances never wrap: a huge amount stops at the largest balance there is.
void Add(const IntPref& key, int amount) {
    // Summed in 64 bits so the addition cannot overflow: 2147483600 plus 100 makes 2147483700,
    // stored as 2147483647. A negative amount counts as 0 and never lowers a balance.
    int64_t v = int64_t(key.Get()) + std::max(0, amount);
    key.Set(int32_t(std::min<int64_t>(v, INT32_MAX)));
}

// An empty list gives 0: the message still appears, with nothing added.
int Pick(const std::vector<int>& amounts) {
    return amounts.empty() ? 0 : amounts[size_t(Random::Range(0, int(amounts.size())))];
}

}  // namespace

std::string RandomCardTier::GiveRandomGift() const {
    std::string message;
    switch (Random::Range(0, 3)) {
        case 1: {
            int n = Pick(Coins);
            Add(PrefKeys::TotalCoins, n);
            message = "Congratulations You Have Recieved " + std::to_string(n) + " Coins";
            break;
        }
        case 2: {
            int n = Pick(Diamonds);
            Add(PrefKeys::TotalDiamonds, n);
            message = "Congratulations You Have Recieved " + std::to_string(n) + " Diamonds";
            break;
        }
        default: {
            // The item gift: a mystery box holding the tier's smallest coin amount.
            int n = Coins.empty() ? 0 : *std::min_element(Coins.begin(), Coins.end());
            Add(PrefKeys::TotalCoins, n);
            message = "Congratulations You Have Recieved A Mystery Box With " + std::to_string(n) + " Coins";
            break;
        }
    }
    Log::Info("{}", message);
    return message;
}

void RandomCardTier::BindRecord(RecordBuilder<RandomCardTier>& r) {
    r.field("Diamonds", &RandomCardTier::Diamonds).field("Coins", &RandomCardTier::Coins).field("TierId", &RandomCardTier::TierId);
}
