#pragma once
// A developer aid of the ads test scene: opens one of the ad and dialogue screens at once, so
// that it can be looked at (and photographed) without playing up to it. `What` empty: nothing.
#include <string>

#include "engine/scene/Behaviour.h"

class AdsShowcase : public eng::Behaviour {
    ENG_CLASS(AdsShowcase, eng::Behaviour)
public:
    // "Interstitial", "RewardedVideo", "CardGift", "PrivacyDialogue", "UpdateDialogue" or "RatingDialogue".
    std::string What;
    std::string Network = "Chartboost";
    std::string Text = "Clown House shows ads from its partners' networks. Read how they use your data.";

    void Start() override;
    void Update() override;

private:
    int frames_ = 0;
};
