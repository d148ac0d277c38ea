/*
 * Opens the one screen named by What as soon as the scene starts. Interstitials and videos go
 * straight to a network or placement, the card gift and rating screens are opened on their own
 * objects, and the two dialogues only get their text and a raised flag in AdInitializer's statics.
 * The card gift needs a second step, which Update takes a few frames later.
 */
#include "game/ads/AdsShowcase.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/AdNetwork.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/RandomCardGiftGenerator.h"
#include "game/menus/RatingSystem.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

void AdsShowcase::Start() {
    if (What.empty()) return;
    Log::Info("Ads showcase: {}", What);
    if (What == "Interstitial") {
        if (AdNetwork* n = AdNetworks::Get(Network)) {
            n->Initialize({});
            n->Cache();
            n->Show("", nullptr);
        } else {
            Log::Error("Ads showcase: no network {}", Network);
        }
    } else if (What == "RewardedVideo") {
        // Without this network the placement below is still called.
        if (AdNetwork* n = AdNetworks::Get("StageAd")) {
            n->Initialize({});
            n->Cache("rewardedVideo");
        }
        AdInitializer::ShowStageAdIncentivizedGetCoins();
    } else if (What == "CardGift") {
        TimeHalt::Hold("CardGift");   // as the completion of a level does
        if (GameObject* g = Find("CardCanvas")) {
            for (GameObject* c : g->transform().children())
                if (c->name() == "RandomCardScreen") c->SetActive(true);
        }
    } else if (What == "PrivacyDialogue") {
        AdInitializer::PrivacyDialogueText = Text;
        AdInitializer::PrivacyDialogueURL = "https://example.org/privacy";
        // Text and address are filled in before the flag, so whoever sees the flag finds them
        // ready.
        AdInitializer::WillShowPrivacyDialogue = true;
    } else if (What == "UpdateDialogue") {
        AdInitializer::UpdateDialogueText = Text;
        AdInitializer::WillShowUpdateDialogueOnMainMenu = true;
    } else if (What == "RatingDialogue") {
        if (RatingSystem* r = RatingSystem::Instance.get()) r->ShowRatingUnconditionaly();
    } else {
        Log::Error("Ads showcase: nothing called {}", What);
    }
}

// The counter only advances for the card gift, and the test for exactly 3 makes the draw happen
// once, on the third update. If no generator exists in that frame, it is not tried again.
void AdsShowcase::Update() {
    // The card gift is drawn once its screen has started.
    if (What == "CardGift" && ++frames_ == 3)
        if (auto* gen = FindObjectOfType<RandomCardGiftGenerator>()) gen->GiveRandomGiftFromTier(1);
}

ENG_REGISTER(AdsShowcase)
void AdsShowcase::Bind(ClassBuilder<AdsShowcase>& c) {
    c.field("What", &AdsShowcase::What).field("Network", &AdsShowcase::Network).field("Text", &AdsShowcase::Text);
}
