/*
 * Nearly all the state the ads use is static, so the fixture brackets each test with Fresh(),
 * which puts that state into a known condition, and Cleanup(), which undoes it for whatever test
 * runs next. A test writes its files and routes after Fresh() and then calls RunStartup(), which
 * drives the engine until the initializer is done. FirstNetwork() reads the result. A test may
 * call Cleanup() and Fresh() itself to play a second run.
 */
#pragma once
// A fresh run of the ads: an empty data folder, the build's settings with a test package, the
// configuration server on a local HTTP server, simulated networks and a scene to carry the
// ad initializer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/GUI.h"
#include "engine/services/Redact.h"
#include "engine/services/Analytics.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/UrlOpener.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/ads/TOLVSettings.h"
#include "game/menus/RatingSystem.h"
#include "tests/engine/core/TempDir.h"
#include "tests/engine/services/LocalHttpServer.h"

namespace adstest {

// Each of the three sample documents gives GameComplete one network at 100 percent: Chartboost
// here, Vungle in the package document, AdColony in the fallback. The network found afterwards
// therefore identifies the document.
inline const char* kGood = R"(<Ads>
  <Advertisement Name="GameComplete"><SkipCount>0</SkipCount>
    <AdvertisementType Name="Chartboost"><Percentage>100</Percentage></AdvertisementType></Advertisement>
</Ads>)";

inline const char* kPackageDoc = R"(<Ads>
  <AdShowDelay Value="30"/>
  <Advertisement Name="GameComplete"><SkipCount>2</SkipCount>
    <AdvertisementType Name="Vungle"><Percentage>100</Percentage></AdvertisementType></Advertisement>
</Ads>)";

inline const char* kFallbackDoc = R"(<Ads>
  <Advertisement Name="GameComplete">
    <AdvertisementType Name="AdColony"><Percentage>100</Percentage></AdvertisementType></Advertisement>
</Ads>)";

struct AdsFixture : ::testing::Test {
    eng::LogCapture log;
    testutil::TempDir data;
    // Read while the fixture is being constructed, before Fresh() redirects the folder, so that
    // Cleanup() can put the original back.
    std::string oldData = eng::Files::PersistentDataDir();
    testutil::LocalHttpServer server;
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override { Fresh(); }
    void TearDown() override { Cleanup(); }

    // A new run of the program on the same data folder.
    void Fresh() {
        // Comes first so that whatever looks for the persistent folder from here on gets the
        // test's own.
        eng::Files::SetPersistentDataDir(data.path());
        eng::Prefs::Reset();
        eng::Time::Reset();
        // A fixed seed makes random choices repeat from run to run.
        eng::Random::Seed(1);
        AdInitializer::ResetStatics();
        RatingSystem::ResetRun();
        eng::AdNetworks::ResetToSimulated();
        eng::Analytics::Reset();
        eng::UrlOpener::Reset();
        // Accepts any address without opening it, so a test can press a link and then ask which
        // address was requested.
        eng::UrlOpener::SetOpener([](const std::string&) { return true; });
        // Must come before the assignments below, which it would otherwise wipe out.
        // ANDROID_PACKAGE and ApplicationUploadBrand have to agree with the file names in
        // PackagePath() and FallbackPath().
        TOLVSettings::ResetToDefaults();
        TOLVSettings& s = TOLVSettings::Instance();
        s.ANDROID_PACKAGE = "com.test.clown";
        s.BUNDLE_VERSION = "1.0";
        s.ApplicationUploadBrand = "TOLV";
        s.Publishers = {{"TOLV", "https://example.org/dev", "https://example.org/fb", "https://example.org/tw",
                         "https://example.org/gp", "key"}};
        eng::ServiceSettings::adsServer = server.base();
        // Short enough for a stalled download to fail quickly: an answer delayed by 2000 ms runs
        // into it, one delayed by 200 ms does not.
        AdInitializer::DownloadLimits.totalTimeoutMs = 1500;
        engine = std::make_unique<eng::Engine>();
    }
    void Cleanup() {
        // The engine goes first, while the statics and the web requests its components may use are
        // still in place.
        engine.reset();
        AdInitializer::ResetStatics();
        eng::WebRequest::Shutdown();
        eng::ServiceSettings::adsServer.clear();
        AdInitializer::DownloadLimits = {.connectTimeoutMs = 5000, .totalTimeoutMs = 15000, .maxBodyBytes = 1u << 20,
                                         .maxRedirects = 3};
        // Tests shorten these to save frames; they are static and would carry over.
        eng::SimulatedAdNetwork::interstitialSeconds = 5;
        eng::SimulatedAdNetwork::videoSeconds = 15;
        TOLVSettings::ResetToDefaults();
        eng::UrlOpener::Reset();
        eng::Prefs::Reset();
        eng::Files::SetPersistentDataDir(oldData);
    }

    std::string LocalCopy() const { return data / "com.test.clown.xml"; }
    std::string PackagePath() const { return "advertisement_settings/com.test.clown.xml"; }
    std::string FallbackPath() const { return "advertisement_settings/Default_TOLV.xml"; }

    // Runs frames (real time for the network) until the start-up has finished.
    bool RunStartup(eng::GameObject** holder = nullptr) {
        eng::GameObject* g = engine->CreateObject("AdInitializer");
        g->AddComponent<AdInitializer>();
        if (holder) *holder = g;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        engine->Frame(1 / 60.0f);
        // The network runs in real time while a frame advances the game by a fixed 1/60 s, so the
        // short sleep gives the server time to answer. After 20 seconds the loop gives up and the
        // method returns false, which callers check with ASSERT_TRUE.
        while (!AdInitializer::initialized && std::chrono::steady_clock::now() < deadline) {
            engine->Frame(1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return AdInitializer::initialized;
    }

    // The network the configuration in force gives GameComplete with no skipping.
    static AdvertisementType FirstNetwork(AdvertisementEventType e = AdvertisementEventType::GameComplete) {
        // A missing event and an event without networks both come back as NONE, so a failed lookup
        // shows as a wrong network and not as a crash.
        const AdvertisementEvent* ev = AdvertisementHandler::GetInstance().Find(e);
        return ev && !ev->Advertisements.empty() ? ev->Advertisements[0].Type : AdvertisementType::NONE;
    }
};

}  // namespace adstest
