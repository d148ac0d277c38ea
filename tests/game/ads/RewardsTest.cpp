/*
 * Follows rewards from the event that earns them to the stored balance. One fixture plays
 * simulated rewarded videos frame by frame and checks the TotalCoins preference after each
 * closing; the other builds a card screen and draws gifts from its tiers. Both rely on the seeded
 * or scripted behaviour of the fixture's engine, and read balances through Prefs, where the game
 * code writes them.
 */
#include "game/ads/CoinsDiamondsDisplayCount.h"
#include "game/ads/RandomCardGiftGenerator.h"
#include "tests/game/ads/AdsFixture.h"

using namespace eng;
using adstest::AdsFixture;

namespace {

// Skips the download: the configuration is loaded and AdFileDidLoaded() called directly. A video
// lasts one second here, which is 60 of the frames below; the base class restores the length
// afterwards.
struct Rewards : AdsFixture {
    void SetUp() override {
        AdsFixture::SetUp();
        AdvertisementHandler::GetInstance();
        AdInitializer::AdFileDidLoaded();   // the networks as the start-up leaves them
        SimulatedAdNetwork::videoSeconds = 1;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1 / 60.0f);
    }
};

TEST_F(Rewards, OnlyAVideoWatchedToTheEndPaysAndTheBalanceSurvivesARestart) {
    // The file does not exist yet, so the result is not checked. The call matters because Save()
    // further down takes no path, and the same file is read back at the end.
    Prefs::Load(data / "prefs.xml");
    AdInitializer::ShowStageAdIncentivizedGetCoins();
    AdScreen* s = AdScreen::Current();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->rewarded);
    Frames(30);                       // half of the video
    ASSERT_TRUE(s->Close());          // a rewarded video can be closed at any time...
    // The outcome is looked at one frame after closing, here and below, to give it time to arrive.
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 0);   // ...but closed early it pays nothing
    EXPECT_TRUE(log.Contains("The ad was skipped before reaching the end."));

    AdInitializer::ShowStageAdIncentivizedGetCoins();   // the network has cached the next one
    s = AdScreen::Current();
    ASSERT_NE(s, nullptr);
    // 70 frames are about 1.17 seconds, safely past the end of the one-second video.
    Frames(70);
    ASSERT_TRUE(s->Close());
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 10000);
    EXPECT_TRUE(log.Contains("The ad was successfully shown."));

    // Not ready: nothing shows, nothing is granted, the callback hears false at once.
    SimulatedAdNetwork::Script("StageAd", false);
    AdInitializer::ShowStageAdIncentivizedGetCoins();
    EXPECT_EQ(AdScreen::Current(), nullptr);
    // Starts at -1 so that a callback that was never made differs from one that reported false (0)
    // or true (1). No frame runs before the check, which is what "at once" means here.
    int heard = -1;
    AdInitializer::ShowStageAdIncentivized([&](bool watched) { heard = watched; });
    EXPECT_EQ(heard, 0);
    // Lifts the script, so the network is ready again.
    SimulatedAdNetwork::Script("StageAd", std::nullopt);
    AdInitializer::ShowStageAdIncentivized([&](bool watched) { heard = watched; });
    Frames(70);
    ASSERT_TRUE(AdScreen::Current()->Close());
    Frames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 10000);   // the plain rewarded video pays nothing itself

    Prefs::SetInt("TotalDiamonds", 7);
    ASSERT_TRUE(Prefs::Save());
    // Empties the values in memory, as a restart would. The zero checked next proves that the
    // 10000 after loading comes from the file.
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 0);
    ASSERT_TRUE(Prefs::Load(data / "prefs.xml"));
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 10000);
    EXPECT_EQ(Prefs::GetInt("TotalDiamonds"), 7);
}

struct CardGift : AdsFixture {
    RandomCardGiftGenerator* gen = nullptr;
    GameObject *done = nullptr, *card1 = nullptr, *card2 = nullptr, *receiver = nullptr;
    void SetUp() override {
        AdsFixture::SetUp();
        GameObject* screen = engine->CreateObject("RandomCardScreen");
        gen = screen->AddComponent<RandomCardGiftGenerator>();
        done = engine->CreateObject("Done", screen);
        card1 = engine->CreateObject("Card1", screen);
        card2 = engine->CreateObject("Card2", screen);
        GameObject* result = engine->CreateObject("RandomCardResult", screen);
        result->AddComponent<Text>();
        gen->DoneButton = done;
        gen->Buttons = {Ref<GameObject>(card1), Ref<GameObject>(card2)};
        // Gives each tier one possible amount per currency: tier 0 pays 1 diamond or 100 coins,
        // tier 1 pays 2 or 200, tier 2 pays 3 or 300. The amount credited thus reveals the tier.
        for (int t = 0; t < 3; ++t) gen->Tiers.push_back(RandomCardTier{{t + 1}, {(t + 1) * 100}, t});
        // Lets the generator set itself up. The result text is not assigned above, so it has to be
        // found during this frame, and the Done button has to be hidden by it.
        engine->Frame(1 / 60.0f);
    }
};

TEST_F(CardGift, TheLevelPicksTheTierAndOneOutcomeGivesOneGift) {
    EXPECT_FALSE(done->activeSelf());
    ASSERT_NE(gen->CardResultShowText.get(), nullptr);
    Prefs::SetInt("TotalLevels", 10);
    // Levels 0-3 tier 0, 4-6 tier 1, 7-9 tier 2; a stale selection past the end gets the top tier.
    const int tiers[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    for (int level = 0; level <= 10; ++level) {
        Prefs::SetInt("SelectedLevel", level);
        Log::Clear();
        // A generator gives one gift and then refuses, so each level needs a new one. This one has
        // no cards, button or result text, and must cope without them.
        RandomCardGiftGenerator fresh;
        fresh.Tiers = gen->Tiers;
        fresh.GiveRandomGiftWithSelectedLevel();
        EXPECT_TRUE(log.Contains("Tier " + std::to_string(level == 10 ? 3 : tiers[level]))) << level;
        EXPECT_TRUE(fresh.giftGiven());
    }
    // The loop above has credited gifts, so both balances start again from zero.
    Prefs::SetInt("TotalCoins", 0);
    Prefs::SetInt("TotalDiamonds", 0);
    Prefs::SetInt("SelectedLevel", 8);
    Random::Seed(11);
    gen->GiveRandomGiftWithSelectedLevel();
    const int coins = Prefs::GetInt("TotalCoins"), diamonds = Prefs::GetInt("TotalDiamonds");
    // Level 8 falls in tier 2, so the gift is 300 coins or 3 diamonds, and one balance must stay
    // untouched.
    EXPECT_TRUE((coins == 300 && diamonds == 0) || (coins == 0 && diamonds == 3)) << coins << " " << diamonds;
    EXPECT_NE(gen->CardResultShowText->text.find("Congratulations You Have Recieved"), std::string::npos);
    EXPECT_TRUE(done->activeSelf());
    EXPECT_FALSE(card1->activeSelf());
    EXPECT_FALSE(card2->activeSelf());
    // The cards left showing (or pressed again through a stale binding) give nothing more.
    gen->HideButtonsOnGiftGive = false;
    card1->SetActive(true);
    for (int i = 0; i < 5; ++i) gen->GiveRandomGiftWithSelectedLevel();
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), coins);
    EXPECT_EQ(Prefs::GetInt("TotalDiamonds"), diamonds);
    EXPECT_TRUE(log.Contains("The card gift of this level has been given already"));
}

TEST_F(CardGift, EveryOutcomeCreditsItsBalance) {
    // Over many draws each of the three outcomes comes up and pays what its message says.
    int seen[3] = {0, 0, 0};
    // Two amounts per currency, so that a draw within the list is covered as well.
    RandomCardTier tier{{5, 6}, {100, 200}, 0};
    Random::Seed(5);
    for (int i = 0; i < 60; ++i) {
        // Balances grow from draw to draw, so each gift is measured as a difference.
        const int c0 = Prefs::GetInt("TotalCoins"), d0 = Prefs::GetInt("TotalDiamonds");
        std::string m = tier.GiveRandomGift();
        const int dc = Prefs::GetInt("TotalCoins") - c0, dd = Prefs::GetInt("TotalDiamonds") - d0;
        // The message decides the kind of gift, not the amount: a mystery box and a small coin
        // gift can both add 100 coins.
        if (m.find("Mystery Box") != std::string::npos) {
            ++seen[0];
            EXPECT_EQ(dc, 100);
        } else if (m.find("Diamonds") != std::string::npos) {
            ++seen[2];
            EXPECT_TRUE(dd == 5 || dd == 6);
            EXPECT_EQ(m, "Congratulations You Have Recieved " + std::to_string(dd) + " Diamonds");
        } else {
            ++seen[1];
            EXPECT_TRUE(dc == 100 || dc == 200);
            EXPECT_EQ(m, "Congratulations You Have Recieved " + std::to_string(dc) + " Coins");
        }
    }
    // Without these counts an outcome that never came up would leave its branch unchecked and the
    // test would still pass.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(CardGift, TheDoneButtonHandsOverAndTheCounterShowsOnlyWhatIsSet) {
    gen->GiftMessage();   // no receiver set: nothing happens
    EXPECT_TRUE(log.Contains("Gift Message 2"));

    GameObject* display = engine->CreateObject("Counter");
    auto* c = display->AddComponent<CoinsDiamondsDisplayCount>();
    GameObject* coinsText = engine->CreateObject("Coins");
    // Only the coin text is assigned. The frame below must fill it in and pass over the diamond
    // text, which stays null.
    c->CoinsCountDisplay = coinsText->AddComponent<Text>();
    Prefs::SetInt("TotalCoins", 12345);
    Prefs::SetInt("TotalDiamonds", 9);
    engine->Frame(1 / 60.0f);
    EXPECT_EQ(c->CoinsCountDisplay->text, "12345");
    EXPECT_EQ(c->DiamondsCountDisplay.get(), nullptr);
}

}  // namespace
