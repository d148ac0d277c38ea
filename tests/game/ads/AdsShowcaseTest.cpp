/*
 * Tests two ways of putting an ad on screen without the full start-up. The showcase component is
 * given its fields and one frame, after which AdScreen::Current() shows what it opened. The icon
 * ad takes the longer path: a configuration on disk lists it for a placement, the placement brings
 * up the handler, the handler downloads its picture, and a press ends at the URL opener.
 */
#include "engine/scene/Template.h"
#include "game/ads/AdsShowcase.h"
#include "game/ads/IconAdHandler.h"
#include "tests/game/ads/AdsFixture.h"

using namespace eng;
using adstest::AdsFixture;

namespace {

TEST_F(AdsFixture, TheShowcaseOpensTheScreenItNames) {
    GameObject* g = engine->CreateObject("Showcase");
    auto* s = g->AddComponent<AdsShowcase>();
    // The fields are set before the first frame, since that frame is when the component acts on
    // them.
    s->What = "Interstitial";
    s->Network = "AppLovin";
    engine->Frame(1 / 60.0f);
    ASSERT_NE(AdScreen::Current(), nullptr);
    EXPECT_EQ(AdScreen::Current()->network, "AppLovin");
    EXPECT_FALSE(AdScreen::Current()->rewarded);

    GameObject* h = engine->CreateObject("Showcase2");
    auto* bad = h->AddComponent<AdsShowcase>();
    // An unknown name must end in a log line and nothing worse.
    bad->What = "Fireworks";
    engine->Frame(1 / 60.0f);
    EXPECT_TRUE(log.Contains("Ads showcase: nothing called Fireworks"));
}

}  // namespace

namespace {

// The cross-promotion icon: listed for a placement, it comes up, fetches its image from the
// configured address and opens the icon's store page when pressed.
TEST_F(AdsFixture, TheIconAdShowsTheServedImageAndOpensItsStorePage) {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
        0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18,
        0xDD, 0x8D, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the image contains zero bytes, at the first of which
    // a plain C string would end.
    server.Route("icon.png", {.body = std::string(reinterpret_cast<const char*>(png), sizeof png), .contentType = "image/png"});
    // Written before the configuration is first asked for, and with the local server's address, so
    // the picture takes a real HTTP round trip.
    data.Write("com.test.clown.xml", "<Ads><AdvertisementIcons><DelayPerAd Value=\"5\"/><Icons><One><Icon Value=\"" +
                                         server.url("icon.png") +
                                         "\"/><PlayStoreURL Value=\"https://example.org/store\"/></One></Icons></AdvertisementIcons>"
                                         "<Advertisement Name=\"SelectionScene\"><AdvertisementType Name=\"IconAd\">"
                                         "<Percentage>100</Percentage></AdvertisementType></Advertisement></Ads>");
    GameObject* g = engine->CreateObject("Ads");
    auto* ads = g->AddComponent<AdInitializer>();
    ads->IconAdGO = TemplateRef::Named("AdsIcon");
    // No frame has run at this point, so the test registers the instance itself before it calls
    // the static placement method.
    AdInitializer::intance = ads;
    AdvertisementHandler::GetInstance();
    AdInitializer::ShowSelectionScreenEntredAd();
    EXPECT_TRUE(log.Contains("Selection Screen None"));
    EXPECT_TRUE(log.Contains("Showing Icon Ads"));
    auto* icon = FindObjectOfType<IconAdHandler>();
    ASSERT_NE(icon, nullptr);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The index stays negative until an icon is ready to show, which depends on the download;
    // hence frames with real time between them and a deadline.
    while (icon->currentshowingiconindex < 0 && std::chrono::steady_clock::now() < deadline) {
        engine->Frame(1 / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(icon->currentshowingiconindex, 0) << log.Dump();
    EXPECT_EQ(icon->DelayPerAd, 5);
    // Checked one link at a time, so that a missing picture stops the test before the null pointer
    // is followed.
    ASSERT_NE(icon->icon.get(), nullptr);
    ASSERT_NE(icon->icon->sprite.get(), nullptr);
    EXPECT_EQ(icon->icon->sprite->texture->width, 1);
    icon->IconAdDidPressed();
    // The fixture's opener only accepts the address; what counts is the one it was asked for.
    EXPECT_EQ(UrlOpener::LastOpened(), "https://example.org/store");
}

}  // namespace
