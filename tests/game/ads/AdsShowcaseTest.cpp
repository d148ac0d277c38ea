#include "game/ads/AdsShowcase.h"
#include "tests/game/ads/AdsFixture.h"

using namespace eng;
using adstest::AdsFixture;

namespace {

TEST_F(AdsFixture, TheShowcaseOpensTheScreenItNames) {
    GameObject* g = engine->CreateObject("Showcase");
    auto* s = g->AddComponent<AdsShowcase>();
    s->What = "Interstitial";
    s->Network = "AppLovin";
    engine->Frame(1 / 60.0f);
    ASSERT_NE(AdScreen::Current(), nullptr);
    EXPECT_EQ(AdScreen::Current()->network, "AppLovin");
    EXPECT_FALSE(AdScreen::Current()->rewarded);

    GameObject* h = engine->CreateObject("Showcase2");
    auto* bad = h->AddComponent<AdsShowcase>();
    bad->What = "Fireworks";
    engine->Frame(1 / 60.0f);
    EXPECT_TRUE(log.Contains("Ads showcase: nothing called Fireworks"));
}

}  // namespace
