#pragma once
// The card gift on the completion of a level: the player picks a card and wins coins or
// diamonds from a tier that rises with the level. One gift per level outcome: once a card has
// been given, further presses give nothing, even with the cards left showing.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/ads/RandomCardTier.h"

class RandomCardGiftGenerator : public eng::Behaviour {
    ENG_CLASS(RandomCardGiftGenerator, eng::Behaviour)
public:
    eng::Ref<eng::Text> CardResultShowText;
    eng::RefList<eng::GameObject> Buttons;
    bool HideButtonsOnGiftGive = true;
    std::vector<RandomCardTier> Tiers;
    eng::Ref<eng::GameObject> GameObjectToRecieveMessageAfterGiftRecieve;
    std::string Message = "GiftDidGivenNonStatic";
    eng::Ref<eng::GameObject> DoneButton;

    void GiveRandomGiftWithSelectedLevel();
    void GiveRandomGiftFromTier(int index);
    void GiftMessage();
    int GetTotalTiersCount() const { return int(Tiers.size()); }
    bool giftGiven() const { return given_; }

    void Start() override;

private:
    bool given_ = false;
};
