/*
 * Drives the ads start-up against a local HTTP server and checks which configuration ends up in
 * force, on disk and in the log. The start-up tests first lay out the sources (the cached copy in
 * the data folder, a shipped copy, the server's package and fallback routes), then run frames
 * until AdInitializer reports that it has finished. FirstNetwork() tells which document won,
 * because the sample documents name different networks. The last two tests do without a start-up:
 * one asks TOLVSettings for the server address, the other hands a document straight to the parser.
 */
#include "tests/game/ads/AdsFixture.h"

#include <filesystem>
#include <string>

using namespace eng;
using adstest::AdsFixture;
using testutil::HttpRoute;

namespace {

// Nine entities each refer ten times to the one before: lol1 holds ten &lol;, lol2 ten &lol1;, and
// so on. Expanding &lol9; would give 10^9 copies of "lol", three billion characters, from a text
// of less than a kilobyte. A limit on the download size cannot catch that, so the case expects the
// document type declaration itself to be refused.
std::string BillionLaughs() {
    std::string d = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        d += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) d += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
        d += "\">\n";
    }
    d += "]>\n<Ads><Advertisement Name=\"GameComplete\"><SkipCount>&lol9;</SkipCount></Advertisement></Ads>";
    return d;
}

// Closes as many elements as it opens, so the text is well-formed and the depth alone is left as a
// reason to refuse it. At 51 characters a level, 10000 levels make about 510 KB, which still fits
// the body limit of 1 MB that Cleanup() sets.
std::string Nested(int depth) {
    std::string d = "<Ads>";
    for (int i = 0; i < depth; ++i) d += "<Advertisement Name=\"GameComplete\">";
    for (int i = 0; i < depth; ++i) d += "</Advertisement>";
    return d + "</Ads>";
}

TEST_F(AdsFixture, FreshInstallSeedsTheLocalCopyThenTakesThePackageDocument) {
    server.Route(PackagePath(), {.body = adstest::kPackageDoc});
    ASSERT_TRUE(RunStartup());
    EXPECT_TRUE(log.Contains("No File Found At Persistance Storage... Trying To Save Assets File To Storage"));
    EXPECT_TRUE(log.Contains("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage"));
    EXPECT_TRUE(log.Contains("Requesting For Online File"));
    EXPECT_TRUE(log.Contains("Tring To Read From " + server.url(PackagePath())));
    // Vungle and the delay of 30 both stand only in the package document, so they show that the
    // download was applied and not just stored.
    EXPECT_EQ(FirstNetwork(), AdvertisementType::Vungle);
    EXPECT_EQ(AdInitializer::AD_SHOW_DELAY, 30);
    EXPECT_EQ(data.Read("com.test.clown.xml"), adstest::kPackageDoc);
    // A good package document ends the search; the fallback must not be requested as well.
    EXPECT_EQ(server.Hits(FallbackPath()), 0);
    EXPECT_EQ(Prefs::GetInt("TotalLevels"), 10);
    EXPECT_TRUE(log.Contains("Total Levels 10"));
    EXPECT_TRUE(log.Contains("All Ads Are Instantiated"));
}

TEST_F(AdsFixture, A404ThenTheFallbackDocument) {
    // The cached copy names Chartboost and the package path has no route, so AdColony below can
    // only have come from the fallback document.
    data.Write("com.test.clown.xml", adstest::kGood);
    server.Route(FallbackPath(), {.body = adstest::kFallbackDoc});
    ASSERT_TRUE(RunStartup());
    EXPECT_TRUE(log.Contains("Read File Done"));
    EXPECT_TRUE(log.Contains("No Ads File With Package Name Found  Trying To Read Default XML File With Path " +
                             server.url(FallbackPath())));
    EXPECT_EQ(server.Hits(PackagePath()), 1);
    EXPECT_EQ(FirstNetwork(), AdvertisementType::AdColony);
    EXPECT_EQ(data.Read("com.test.clown.xml"), adstest::kFallbackDoc);
}

// Every bad answer for the package document, with the fallback missing too: the cached copy
// stays in force and on disk, byte for byte, and the start-up still finishes.
TEST_F(AdsFixture, BadDownloadsNeverReplaceTheGoodCachedCopy) {
    AdInitializer::DownloadLimits.totalTimeoutMs = 700;
    struct Case {
        const char* name;
        HttpRoute route;
        const char* error;
    } cases[] = {
        {"404", {.status = 404, .body = "<html><body>Not Found</body></html>"}, "HTTP 404"},
        {"error page with 200", {.body = "<html><body><h1>Service unavailable</h1></body></html>", .contentType = "text/html"},
         "no ads configuration element"},
        {"timeout", {.body = adstest::kPackageDoc, .delayMs = 2000}, "timed out"},
        {"truncated", {.body = std::string(adstest::kPackageDoc).substr(0, 60), .announce = 400}, "cut short"},
        {"100 MB", {.streamBytes = 100ll << 20}, "larger than the limit"},
        {"100 MB unannounced", {.streamBytes = 100ll << 20, .noLength = true}, "larger than the limit"},
        {"billion laughs", {.body = BillionLaughs()}, "document type declarations"},
        {"10000 nested", {.body = Nested(10000)}, "nested deeper"},
        {"malformed SkipCount",
         {.body = "<Ads><Advertisement Name=\"GameComplete\"><SkipCount>two</SkipCount>"
                  "<AdvertisementType Name=\"Vungle\"><Percentage>100</Percentage></AdvertisementType>"
                  "</Advertisement></Ads>"},
         "SkipCount \"two\""},
        {"negative Percentage",
         {.body = "<Ads><Advertisement Name=\"GameComplete\"><AdvertisementType Name=\"Vungle\">"
                  "<Percentage>-5</Percentage></AdvertisementType></Advertisement></Ads>"},
         "Percentage \"-5\""},
        {"redirect to file://", {.status = 302, .location = "file:///etc/passwd"}, "refused address"},
        {"not XML", {.body = "{\"ads\": []}"}, "not well-formed"},
    };
    // Each round is a run of its own on an emptied data folder. Several of the bad answers name
    // Vungle, so a document that was applied in spite of its error would show up in
    // FirstNetwork().
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleanup() destroys the engine and points the persistent folder elsewhere before the
        // folder is deleted; Fresh() then needs the folder to exist again. The cached copy has to
        // be written after both steps, or it would be deleted with the rest.
        Cleanup();
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        Fresh();
        // Without this an error text left by an earlier round could satisfy the checks of this
        // one.
        Log::Clear();
        data.Write("com.test.clown.xml", adstest::kGood);
        // Takes away the previous round's answer. The expected count of exactly one fallback
        // request per round also relies on the earlier hits being gone.
        server.Clear();
        server.Route(PackagePath(), c.route);
        ASSERT_TRUE(RunStartup());
        EXPECT_TRUE(log.Contains(c.error)) << log.Dump();
        EXPECT_TRUE(log.Contains("Error Retrieving Server Ads File"));
        EXPECT_EQ(server.Hits(FallbackPath()), 1);
        // Chartboost is named only by the cached copy.
        EXPECT_EQ(FirstNetwork(), AdvertisementType::Chartboost);
        EXPECT_EQ(data.Read("com.test.clown.xml"), adstest::kGood);
        EXPECT_EQ(Prefs::GetInt("TotalLevels"), 10);
        EXPECT_TRUE(log.Contains("All Ads Are Instantiated"));
    }
}

TEST_F(AdsFixture, ACorruptCachedCopyFallsBackToTheShippedOne) {
    // Cut off in the middle of a tag, so the file exists but cannot be parsed. With no route on
    // the server either, the shipped document is the one usable source left.
    data.Write("com.test.clown.xml", "<Ads><Advertisement");
    testutil::TempDir content;
    content.Write("ads/TOLVAds/ManualXML/com.test.clown.xml", adstest::kFallbackDoc);
    // Declared after content, so it is destroyed first, while the folder it points to still
    // exists.
    testutil::ContentDirSwap swap(content.path());
    ASSERT_TRUE(RunStartup());
    EXPECT_TRUE(log.Contains("Cached ads configuration"));
    EXPECT_TRUE(log.Contains("Trying to Read " + content.path() + "/ads/TOLVAds/ManualXML/com.test.clown.xml"));
    EXPECT_EQ(FirstNetwork(), AdvertisementType::AdColony);
    // The shipped document has also replaced the broken file on disk.
    EXPECT_EQ(data.Read("com.test.clown.xml"), adstest::kFallbackDoc);
}

TEST_F(AdsFixture, TheStartUpFinishesAfterAnEarlySceneChange) {
    // The delay of 200 ms keeps the request open while the scene is swapped, yet is short enough
    // to stay within the fixture's time limit.
    server.Route(PackagePath(), {.body = adstest::kPackageDoc, .delayMs = 200});
    // RunStartup() would run through to the end, so the frames are driven by hand here to get the
    // scene change in between.
    GameObject* g = engine->CreateObject("AdInitializer");
    g->AddComponent<AdInitializer>();
    engine->Frame(1 / 60.0f);
    // Guards the point of the test: if the start-up were already over, the scene change would
    // prove nothing.
    ASSERT_TRUE(AdInitializer::StartupRunning());
    ASSERT_TRUE(engine->LoadSceneFromText("objects: []\n", "Other"));   // the first scene is gone
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The object that began the start-up went with its scene, so the remaining steps have to
    // advance without it. The deadline turns a stuck start-up into a failed check instead of an
    // endless loop.
    while (!AdInitializer::initialized && std::chrono::steady_clock::now() < deadline) {
        engine->Frame(1 / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(AdInitializer::initialized);
    EXPECT_EQ(Prefs::GetInt("TotalLevels"), 10);
    EXPECT_EQ(FirstNetwork(), AdvertisementType::Vungle);
}

TEST_F(AdsFixture, NetworkIdsAndSignaturesNeverReachTheLogInTheClear) {
    server.Route(PackagePath(), {.body = R"(<Ads>
      <AdvertisementIDs>
        <AdvertisementID Name="Chartboost">
          <AdvertisementIDName Name="AppID"><Value>cb-app-1234567</Value></AdvertisementIDName>
          <AdvertisementIDName Name="AppSignature"><Value>cb-secret-signature-99</Value></AdvertisementIDName>
        </AdvertisementID>
        <AdvertisementID Name="Flurry"><AdvertisementIDName Name="FlurryAPI"><Value>flurry-key-77</Value></AdvertisementIDName></AdvertisementID>
      </AdvertisementIDs>
    </Ads>)"});
    ASSERT_TRUE(RunStartup());
    EXPECT_TRUE(log.Contains("Using Ads From XML"));
    // The plain values must have reached the settings; if they had been dropped on the way, the
    // search through the log would pass without testing anything.
    EXPECT_EQ(TOLVSettings::Instance().CHARTBOOST_APP_SIGNATURE, "cb-secret-signature-99");
    EXPECT_EQ(AdInitializer::NetworkIds["CHARTBOOST_APP_ID"], "cb-app-1234567");
    for (const LogLine& l : log.Lines()) {
        // The downloaded text itself is logged once as received; no other line may carry them.
        if (l.text.rfind("Tring To Read From", 0) == 0) continue;
        EXPECT_EQ(l.text.find("cb-secret-signature-99"), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find("cb-app-1234567"), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find("flurry-key-77"), std::string::npos) << l.text;
    }
    // The value is still traceable in the log, but in the form Redacted() gives it.
    EXPECT_TRUE(log.Contains("CHARTBOOST_APP_SIGNATURE " + Redacted("cb-secret-signature-99")));
    std::string analytics = data.Read("analytics.log");
    EXPECT_EQ(analytics.find("flurry-key-77"), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("start key #"), std::string::npos) << analytics;
}

TEST_F(AdsFixture, TheServerAddressComesFromTheArgumentThePreferenceOrTheSettings) {
    TOLVSettings::Instance().ADS_SERVER = "https://settings.example/";
    // The fixture has put the local server's address here, and it would win over the sources
    // tested first.
    ServiceSettings::adsServer.clear();
    EXPECT_EQ(TOLVSettings::AdsServer(), "https://settings.example/");
    Prefs::SetString("AdsServer", "http://pref.example/base");
    // The preference wins over the settings, and a missing final slash is added: ".../base"
    // becomes ".../base/", so that a relative path can be appended directly.
    EXPECT_EQ(TOLVSettings::AdsServer(), "http://pref.example/base/");
    Prefs::SetString("AdsServer", "file:///etc");
    // A preference with another scheme is passed over, not treated as an error: the lookup goes on
    // to the settings and leaves a line in the log.
    EXPECT_EQ(TOLVSettings::AdsServer(), "https://settings.example/");
    EXPECT_TRUE(log.Contains("Preference AdsServer \"file:///etc\" is not an http or https address"));
    ServiceSettings::adsServer = "http://127.0.0.1:9/";
    EXPECT_EQ(TOLVSettings::AdsServer(), "http://127.0.0.1:9/");
}

// Needs no fixture, since ReadDocument() works on the text it is given and fills c. The sample
// mixes valid entries with unknown names and refused addresses, and the call must still succeed:
// such entries are mapped to a default or left out one by one. The root element's name does not
// matter, and names match whatever their case, as "gamepause" and "STAGEAD" show.
TEST(AdsDocument, DocumentOrderRangesAndNames) {
    AdsConfiguration c;
    std::string error;
    ASSERT_TRUE(AdvertisementHandler::ReadDocument(R"X(<anything>
      <Advertisement Name="gamepause"><SkipCount> 3 </SkipCount>
        <AdvertisementType Name="STAGEAD"><Percentage>30</Percentage></AdvertisementType>
        <AdvertisementType Name="Mystery"><Percentage>70</Percentage></AdvertisementType>
        <AdvertisementType Name="none"><Percentage>5</Percentage></AdvertisementType>
      </Advertisement>
      <Advertisement Name="Somewhere"/>
      <FailureStack><AdvertisementType Name="AppLovin"/></FailureStack>
      <FailureStack><AdvertisementType Name="vungle"/></FailureStack>
      <AdvertisementIcons><DelayPerAd Value="4"/><Icons>
        <One><Icon Value="https://example.org/i.png"/><PlayStoreURL Value="https://example.org/s"/></One>
        <Two><Icon Value="javascript:alert(1)"/><PlayStoreURL Value="https://example.org/s"/></Two>
      </Icons></AdvertisementIcons>
      <PrivacyDialogue><Text>We care</Text><PrivacyURL>file:///etc/passwd</PrivacyURL></PrivacyDialogue>
    </anything>)X", c, error)) << error;
    ASSERT_EQ(c.Events.size(), 2u);
    const AdvertisementEvent& e = c.Events[0];
    EXPECT_EQ(e.DefinedName, AdvertisementEventType::GamePause);
    // The spaces around the 3 in the document are ignored.
    EXPECT_EQ(e.SkipCount, 3);
    ASSERT_EQ(e.Advertisements.size(), 3u);
    EXPECT_EQ(e.Advertisements[0].Type, AdvertisementType::StageAd);
    EXPECT_EQ(e.Advertisements[1].Type, AdvertisementType::Admob);   // unknown tokens count as Admob
    EXPECT_EQ(e.Advertisements[1].RawType, "Mystery");
    EXPECT_EQ(e.Advertisements[2].Type, AdvertisementType::NONE);
    // Percentages are laid end to end in document order: the first entry takes 30, so the second
    // starts at 30 and ends at 30 + 70 = 100. The third adds 5, which makes the maximum 105; the
    // sum is neither forced to 100 nor rejected for passing it.
    EXPECT_EQ(e.Advertisements[1].RandomRangeStart, 30);
    EXPECT_EQ(e.Advertisements[1].RandomRangeEnd, 100);
    EXPECT_EQ(e.MaximumPercentage, 105);
    // An unknown placement name keeps its event, under Default.
    EXPECT_EQ(c.Events[1].DefinedName, AdvertisementEventType::Default);
    // Two separate FailureStack elements add up to one list, in document order.
    ASSERT_EQ(c.FailureStack.size(), 2u);
    EXPECT_EQ(c.FailureStack[1], AdvertisementType::Vungle);
    EXPECT_EQ(c.DelayPerIconAd, 4);
    ASSERT_EQ(c.Icons.size(), 1u);   // the icon with a script address is left out
    // Losing its address does not remove the dialogue itself.
    EXPECT_TRUE(c.HasPrivacyDialogue);
    EXPECT_EQ(c.PrivacyURL, "");     // and so is a privacy address that is not http or https
}

}  // namespace
