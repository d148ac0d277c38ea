/*
 * Gives one random card gift from a tier picked by the player's level.
 * GiveRandomGiftWithSelectedLevel turns level progress into a tier index and passes it to
 * GiveRandomGiftFromTier, which draws the gift, shows its message, and swaps the choice buttons
 * for the done button. GiftMessage is a separate step that notifies another object. The given_
 * flag makes later requests stop early.
 */
#include "game/ads/RandomCardGiftGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void RandomCardGiftGenerator::Start() {
    if (GameObject* d = DoneButton.get()) d->SetActive(false);
    // A text found in the scene replaces the one set through the field; otherwise the field's
    // value is kept.
    if (GameObject* r = Find("RandomCardResult"))
        if (auto* t = r->GetComponent<Text>()) CardResultShowText = t;
}

void RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
    const int s = PrefKeys::SelectedLevel.Get();
    const int t = PrefKeys::TotalLevels.Get();
    Log::Info("Selected Tier is {}  Tier {}", s, t);
    // Scales progress to the number of tiers: level 5 of 20 with 4 tiers gives 0.25 * 4, index 1.
    // Level 20 gives 4, one past the end, which the callee clamps to 3. A total of zero falls back
    // to the first tier instead of dividing by it.
    int index = t > 0 ? int(float(s) / float(t) * float(Tiers.size())) : 0;
    GiveRandomGiftFromTier(index);
}

void RandomCardGiftGenerator::GiveRandomGiftFromTier(int index) {
    Log::Info("Tier {}", index);
    if (given_) {
        Log::Warning("The card gift of this level has been given already");
        return;
    }
    if (Tiers.empty()) {
        Log::Warning("The card gift has no tiers: nothing to give");
        return;
    }
    // The last level (or a stale "TotalLevels") lands past the end: the top tier is the level's.
    index = std::clamp(index, 0, int(Tiers.size()) - 1);
    // Set only after the empty check, so a call that found no tiers does not use up the gift.
    given_ = true;
    std::string message = Tiers[size_t(index)].GiveRandomGift();
    if (Text* t = CardResultShowText.get()) t->SetText(message);
    if (HideButtonsOnGiftGive)
        for (auto& b : Buttons)
            if (GameObject* g = b.get()) g->SetActive(false);
    Log::Info("Gift Message 1");
    if (GameObject* d = DoneButton.get()) d->SetActive(true);
}

void RandomCardGiftGenerator::GiftMessage() {
    Log::Info("Gift Message 2");
    if (GameObject* g = GameObjectToRecieveMessageAfterGiftRecieve.get()) g->SendMessage(Message);
}

ENG_REGISTER(RandomCardGiftGenerator)
void RandomCardGiftGenerator::Bind(ClassBuilder<RandomCardGiftGenerator>& c) {
    c.field("CardResultShowText", &RandomCardGiftGenerator::CardResultShowText)
        .field("Buttons", &RandomCardGiftGenerator::Buttons)
        .field("HideButtonsOnGiftGive", &RandomCardGiftGenerator::HideButtonsOnGiftGive)
        .field("Tiers", &RandomCardGiftGenerator::Tiers)
        .field("GameObjectToRecieveMessageAfterGiftRecieve", &RandomCardGiftGenerator::GameObjectToRecieveMessageAfterGiftRecieve)
        .field("Message", &RandomCardGiftGenerator::Message)
        .field("DoneButton", &RandomCardGiftGenerator::DoneButton)
        .op("GiveRandomGiftWithSelectedLevel", &RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel)
        .op("GiveRandomGiftFromTier", &RandomCardGiftGenerator::GiveRandomGiftFromTier)
        .op("GiftMessage", &RandomCardGiftGenerator::GiftMessage)
        .op("GetTotalTiersCount", &RandomCardGiftGenerator::GetTotalTiersCount);
}
