/*
 * Checks how an advertisement is chosen and shown, from the configuration document to the closed
 * ad screen. The handler draws a network for a placement by skip count and percentages; the
 * initializer then applies the delay since the last attempt and passes the request from network to
 * network until one has an ad or the failure limit is reached. The networks are simulated and can
 * be scripted to have no ad. Handler, preferences, log, random seed and last show time are shared
 * state, so a test configures first, starts the networks next and only then lets time pass.
 */
#include <regex>

#include "tests/game/ads/AdsFixture.h"

using namespace eng;
using adstest::AdsFixture;

namespace {

struct AdChoice : AdsFixture {
    // The document has to be written before the handler is dropped and made again, because a
    // handler that already exists would go on with the old configuration.
    void Configure(const std::string& doc) {
        data.Write("com.test.clown.xml", doc);
        AdvertisementHandler::ResetInstance();
        AdvertisementHandler::GetInstance();
    }
    // Starts the networks as the end of the start-up does, without a download.
    void StartNetworks() {
        AdvertisementHandler::GetInstance();
        AdInitializer::AdFileDidLoaded();
        // With no countdown an ad can be closed at once. A test that wants one must set the
        // seconds after this call, or they are put back to 0.
        SimulatedAdNetwork::interstitialSeconds = 0;
    }
    // Plays time in quarter-second frames: 10 s are 40 of them. The small margin keeps a rounding
    // error in the sum from adding one frame too many.
    void Advance(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.25f) engine->Frame(0.25f);
    }
    // The seconds the last wait message asked for; -1 when there was none.
    static float Wait() {
        // Goes through the whole log and keeps the last match. The number follows the key and stof
        // stops at the unit, so "50 (s)" gives 50. Clear the log first, or an older message may
        // answer.
        float w = -1;
        const std::string key = "Cannot Show Ad This Time. Please Wait ";
        for (const LogLine& l : Log::Lines())
            if (l.text.rfind(key, 0) == 0) w = std::stof(l.text.substr(key.size()));
        return w;
    }
    // Needs an ad whose countdown is over, since Close refuses before that. One frame lets the
    // screen come up and the other lets the game go on. A failed assertion here leaves only this
    // helper, not the test that called it.
    void CloseAd() {
        ASSERT_NE(AdScreen::Current(), nullptr);
        engine->Frame(1 / 60.0f);
        ASSERT_TRUE(AdScreen::Current()->Close());
        engine->Frame(1 / 60.0f);
    }
};

TEST_F(AdChoice, ASkipCountOfTwoGivesAnAdOnEveryThirdRequest) {
    Configure(R"(<Ads><Advertisement Name="GamePause"><SkipCount>2</SkipCount>
        <AdvertisementType Name="AppLovin"><Percentage>100</Percentage></AdvertisementType></Advertisement></Ads>)");
    auto& h = AdvertisementHandler::GetInstance();
    std::vector<AdvertisementType> got;
    for (int i = 0; i < 6; ++i) got.push_back(h.GetAdType(AdvertisementEventType::GamePause));
    const auto N = AdvertisementType::NONE, A = AdvertisementType::AppLovin;
    // With a skip count of 2, two requests get nothing and the third gets the ad, and the round
    // starts again.
    EXPECT_EQ(got, (std::vector<AdvertisementType>{N, N, A, N, N, A}));
    EXPECT_EQ(log.Count("Have To Skip Ad 2 Times"), 2);
    // The sixth request showed an ad and put the counter back to 0, so the seventh is the first
    // skip of a new round.
    EXPECT_EQ(Prefs::GetInt("GamePauseSkipCount"), 0);
    h.GetAdType(AdvertisementEventType::GamePause);
    EXPECT_EQ(Prefs::GetInt("GamePauseSkipCount"), 1);   // the counter is kept in the preferences
}

TEST_F(AdChoice, PercentagesSplitTheDrawInDocumentOrder) {
    Configure(R"(<Ads><Advertisement Name="GameComplete">
        <AdvertisementType Name="StageAd"><Percentage>30</Percentage></AdvertisementType>
        <AdvertisementType Name="Vungle"><Percentage>70</Percentage></AdvertisementType></Advertisement></Ads>)");
    auto& h = AdvertisementHandler::GetInstance();
    Random::Seed(7);
    std::vector<AdvertisementType> first;
    int stage = 0, vungle = 0;
    const std::regex line(R"(Random Number Was (\d+) And Generating Ad (\w+))");
    for (int i = 0; i < 400; ++i) {
        // Cleared for each draw, so the number read below belongs to this request and not to an
        // earlier one.
        Log::Clear();
        AdvertisementType t = h.GetAdType(AdvertisementEventType::GameComplete);
        first.push_back(t);
        std::smatch m;
        std::string text;
        for (const LogLine& l : Log::Lines())
            if (l.text.find("Random Number Was") != std::string::npos) text = l.text;
        ASSERT_TRUE(std::regex_search(text, m, line)) << text;
        int r = std::stoi(m[1]);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 100);
        // The percentages are laid end to end in document order: 0 to 29 is StageAd and 30 to 99
        // is Vungle. A draw of 29 thus gives StageAd and a draw of 30 gives Vungle.
        EXPECT_EQ(t, r < 30 ? AdvertisementType::StageAd : AdvertisementType::Vungle) << r;
        EXPECT_EQ(m[2], NameOf(t));
        (t == AdvertisementType::StageAd ? stage : vungle)++;
    }
    // The spread of such a count is about 9, so 40 to either side is wide enough for any sound
    // generator, yet would catch swapped percentages, which give about 280.
    EXPECT_GT(stage, 80);    // about 120 of 400
    EXPECT_LT(stage, 160);
    // The same seed draws the same networks.
    Random::Seed(7);
    // The handler is the same one and has 400 draws behind it, so this also shows that a choice
    // depends on the generator alone and not on earlier requests.
    for (int i = 0; i < 400; ++i) ASSERT_EQ(h.GetAdType(AdvertisementEventType::GameComplete), first[size_t(i)]);
}

TEST_F(AdChoice, IconEntriesAreNeverInterstitials) {
    // Three cases: a placement with nothing but an icon, one where the icon wins half the draws,
    // and one where the other network has 0 percent and can never win.
    Configure(R"(<Ads>
      <Advertisement Name="SelectionScene"><AdvertisementType Name="IconAd"><Percentage>100</Percentage></AdvertisementType></Advertisement>
      <Advertisement Name="GameFail">
        <AdvertisementType Name="IconAd"><Percentage>50</Percentage></AdvertisementType>
        <AdvertisementType Name="Admob"><Percentage>50</Percentage></AdvertisementType></Advertisement>
      <Advertisement Name="GamePause">
        <AdvertisementType Name="IconAd"><Percentage>100</Percentage></AdvertisementType>
        <AdvertisementType Name="Admob"><Percentage>0</Percentage></AdvertisementType></Advertisement>
    </Ads>)");
    auto& h = AdvertisementHandler::GetInstance();
    EXPECT_EQ(h.GetAdType(AdvertisementEventType::SelectionScene), AdvertisementType::NONE);
    EXPECT_TRUE(log.Contains("Selection Screen None"));
    Random::Seed(3);
    // A drawn icon is thrown away and the draw repeated, so although it takes half the draws, all
    // fifty answers must be Admob.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(h.GetAdType(AdvertisementEventType::GameFail), AdvertisementType::Admob);
    EXPECT_TRUE(log.Contains("Was Selection Icon Ad, Looping Again"));
    // An icon that always wins would loop for ever: the choice gives up.
    EXPECT_EQ(h.GetAdType(AdvertisementEventType::GamePause), AdvertisementType::NONE);
    // The limit of 32 hardly touches an honest split: at 50 percent, 32 icons running come about
    // once in four billion requests.
    EXPECT_TRUE(log.Contains("drew its icon 32 times running"));
}

TEST_F(AdChoice, UnknownPlacementsAndTokens) {
    Configure(R"(<Ads>
      <Advertisement Name="Bogus"><AdvertisementType Name="Vungle"><Percentage>100</Percentage></AdvertisementType></Advertisement>
      <Advertisement Name="gamecomplete"><AdvertisementType Name="NoSuchNetwork"><Percentage>100</Percentage></AdvertisementType></Advertisement>
    </Ads>)");
    auto& h = AdvertisementHandler::GetInstance();
    // Two things in one: the placement is found although its name is written in small letters, and
    // a network name nobody knows is read as Admob.
    EXPECT_EQ(h.GetAdType(AdvertisementEventType::GameComplete), AdvertisementType::Admob);
    EXPECT_EQ(h.GetAdType(AdvertisementEventType::GamePause), AdvertisementType::NONE);
    EXPECT_TRUE(log.Contains("No Ad Event With Type GamePause Added. Please Ad One(If Required)"));
    // "Bogus" is read as Default, which no placement requests.
    EXPECT_EQ(h.GetAdType(AdvertisementEventType::Default), AdvertisementType::Vungle);
}

TEST_F(AdChoice, NoInterstitialBeforeTheDelayAndNoneCloserTogether) {
    Configure(R"(<Ads><Advertisement Name="GameComplete">
        <AdvertisementType Name="Admob"><Percentage>100</Percentage></AdvertisementType></Advertisement></Ads>)");
    StartNetworks();
    ASSERT_EQ(AdInitializer::AD_SHOW_DELAY, 60);
    // Ten seconds of play out of a delay of 60 leave 50 to wait, the number in the message.
    Advance(10);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_TRUE(log.Contains("Cannot Show Ad This Time. Please Wait 50 (s)"));
    EXPECT_EQ(AdScreen::Current(), nullptr);
    Advance(51);   // 61 s of play
    AdInitializer::ShowGameCompleteScreenAdd();
    ASSERT_NE(AdScreen::Current(), nullptr);
    EXPECT_EQ(AdScreen::Current()->network, "Admob");
    EXPECT_TRUE(log.Contains("Time Difference Between Last Ad Call is 61"));
    CloseAd();
    Advance(10);
    Log::Clear();
    AdInitializer::ShowGameCompleteScreenAdd();
    // Counted from the ad just shown and not from the start of the game. The frames run while
    // closing it add a little play time, hence the tolerance.
    EXPECT_NEAR(Wait(), 50, 0.1);
    EXPECT_EQ(AdScreen::Current(), nullptr);
    // An attempt counts even when no network had an ad.
    Advance(55);
    // It is now 65 s since the last ad, so the request gets through. Had the refused request ten
    // seconds after that ad restarted the delay, only 55 s would have passed and this one would be
    // refused too.
    for (const std::string& t : AdNetworks::StandardTokens()) SimulatedAdNetwork::Script(t, false);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_TRUE(log.Contains("Reached Failure Limit, NO AD SHOWN"));
    SimulatedAdNetwork::ClearScripts();
    Advance(20);
    Log::Clear();
    AdInitializer::ShowGameCompleteScreenAdd();
    // Twenty seconds after the failed attempt 40 remain, which shows that the attempt itself
    // restarted the delay.
    EXPECT_NEAR(Wait(), 40, 0.1);
    EXPECT_EQ(AdScreen::Current(), nullptr);
}

TEST_F(AdChoice, ANetworkWithoutAnAdHandsOverAlongTheFallbackOrder) {
    Configure(R"(<Ads><Advertisement Name="GameComplete">
        <AdvertisementType Name="Chartboost"><Percentage>100</Percentage></AdvertisementType></Advertisement>
      <FailureStack><AdvertisementType Name="AppLovin"/><AdvertisementType Name="AdColony"/></FailureStack></Ads>)");
    StartNetworks();
    AdInitializer::LastTime = -1;
    Advance(61);
    SimulatedAdNetwork::Script("Chartboost", false);
    SimulatedAdNetwork::Script("Vungle", false);
    AdInitializer::ShowGameCompleteScreenAdd();
    // Neither Chartboost nor Vungle is in this order, and a network outside it hands over to
    // Vungle: the request ends at the failure budget.
    EXPECT_TRUE(log.Contains("Next Ad To Show After Failure of Chartboost is Vungle"));
    EXPECT_TRUE(log.Contains("Reached Failure Limit, NO AD SHOWN"));
    // Nine hand-overs join ten tries, so the tenth failure ends the request even though the chain
    // never leaves Vungle.
    EXPECT_EQ(log.Count("Next Ad To Show After Failure of"), 9);
}

TEST_F(AdChoice, EveryNetworkUnreadyTriesTenAlongTheDefaultOrder) {
    Configure(adstest::kGood);   // Chartboost for GameComplete, no fallback order: the default one
    StartNetworks();
    Advance(61);
    for (const std::string& t : AdNetworks::StandardTokens()) SimulatedAdNetwork::Script(t, false);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(log.Count("Next Ad To Show After Failure of"), 9);
    EXPECT_TRUE(log.Contains("Ads Failed Till Now 10"));
    EXPECT_TRUE(log.Contains("Reached Failure Limit, NO AD SHOWN"));
    EXPECT_TRUE(log.Contains("Next Ad To Show After Failure of Vungle is StageAd"));
    // Admob hands over to Vungle, so the default order is a ring. Only the count of failures ends
    // a request when no network has an ad.
    EXPECT_TRUE(log.Contains("Next Ad To Show After Failure of Admob is Vungle"));
    EXPECT_EQ(AdScreen::Current(), nullptr);

    // With AdColony ready the chain stops there: Chartboost, Vungle, StageAd, AppLovin, AdColony.
    SimulatedAdNetwork::Script("AdColony", true);
    // Takes back the time of the attempt just made, so the next request is not held up by the
    // delay and no further minute has to be played.
    AdInitializer::LastTime = -1;
    Log::Clear();
    AdInitializer::ShowGameCompleteScreenAdd();
    ASSERT_NE(AdScreen::Current(), nullptr);
    EXPECT_EQ(AdScreen::Current()->network, "AdColony");
    // Four networks failed before AdColony, the fifth, had an ad; a fifth failure in the log would
    // mean the chain had run past it.
    EXPECT_TRUE(log.Contains("Ads Failed Till Now 4"));
    EXPECT_FALSE(log.Contains("Ads Failed Till Now 5"));
    CloseAd();
}

TEST_F(AdChoice, AShownAdHaltsTheGameUntilClosed) {
    Configure(adstest::kGood);
    StartNetworks();
    // Set after StartNetworks, which puts it to 0.
    SimulatedAdNetwork::interstitialSeconds = 2;
    Advance(61);
    AdInitializer::ShowGameCompleteScreenAdd();
    AdScreen* s = AdScreen::Current();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->network, "Chartboost");
    // Read once the ad is up. A second of frames must leave it unchanged, while the ad's own
    // countdown has to go on during the halt, or the ad could never be closed.
    const float before = Time::time;
    for (int i = 0; i < 60; ++i) engine->Frame(1 / 60.0f);
    EXPECT_EQ(Time::time, before);      // halted
    EXPECT_FALSE(s->Close());           // still counting down: no close button yet
    // The window shows the network's name, a countdown and, after it, a close button.
    bool name = false, count = false;
    // The record holds what was drawn, so the window is checked by its texts and not by pixels.
    for (const Draw2D& d : GUI::Record()) {
        name = name || d.text == "Chartboost";
        count = count || d.text.find("You can close this ad in") != std::string::npos;
    }
    EXPECT_TRUE(name && count);
    // Together with the 60 frames before, these come to just over the 2 s of the countdown; the
    // frame after them draws the window with its button.
    for (int i = 0; i < 61; ++i) engine->Frame(1 / 60.0f);
    engine->Frame(1 / 60.0f);
    bool button = false;
    for (const Draw2D& d : GUI::Record()) button = button || (d.kind == Draw2D::Kind::Button && d.text == "Close");
    EXPECT_TRUE(button);
    GUI::Click({float(Screen::width) - 60, 40});   // the close button
    engine->Frame(1 / 60.0f);
    engine->Frame(1 / 60.0f);
    EXPECT_EQ(AdScreen::Current(), nullptr);
    // Closing has to give the game its time back, both the scale and a clock that moves again;
    // otherwise the player would return to a frozen level.
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_GT(Time::time, before);
    EXPECT_TRUE(log.Contains("Ad screen closed: Chartboost (watched)"));
}

}  // namespace
