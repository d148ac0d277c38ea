/*
 * Replays launches of the program over one set of preferences and checks when the update, privacy,
 * information and rating dialogues open, what they store and how they halt play. A launch clears
 * the statics but keeps the preferences, so counters and one-time flags carry on as they would on
 * a device. For the first three dialogues a configuration document is read and turned into flags,
 * which components on the menu object consume in later frames. The rating dialogue decides by
 * itself from launches, elapsed hours and reported events, with a clock that the test moves.
 */
#include "engine/scene/Template.h"
#include "game/menus/InformationDialogueCheck.h"
#include "game/menus/InformationDialogueHandler.h"
#include "game/menus/PrivacyPolicyHandler.h"
#include "game/menus/PrivacyPolicyCheck.h"
#include "game/menus/RatingDialogueHandler.h"
#include "game/menus/StartupDialogueDecisions.h"
#include "game/menus/UpdateDialogueHandler.h"
#include "game/menus/UpdateDialogueShowTest.h"
#include "tests/game/ads/AdsFixture.h"

using namespace eng;
using adstest::AdsFixture;

namespace {

struct Dialogues : AdsFixture {
    // One launch of the program: fresh statics over the same preferences, then the start-up's
    // reading of `doc` and its decisions.
    void Launch(const std::string& doc) {
        // Drops what the previous launch left in memory; the preferences stay, and with them
        // everything that a later launch is meant to remember.
        AdInitializer::ResetStatics();
        AdvertisementHandler& h = AdvertisementHandler::GetInstance();
        std::string error;
        // A document that cannot be read ends the launch before Decide, so no decision is made
        // from half-read values.
        ASSERT_TRUE(h.ReadConfiguration(doc, error)) << error;
        StartupDialogueDecisions::Decide();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1 / 60.0f);
    }
    // Builds a document with just the update section: `live` is the version on offer, `skip` the
    // number of launches passed over before each offer.
    static std::string Update(const char* live, int skip) {
        return std::string("<Ads><UpdateVersionDialogue><SkipCount>") + std::to_string(skip) +
               "</SkipCount><Text>Version 2 is out</Text><LiveVersion Value=\"" + live + "\"/></UpdateVersionDialogue></Ads>";
    }
};

TEST_F(Dialogues, TheUpdateOfferComesEveryThirdLaunchWhileANewerVersionIsOut) {
    std::vector<int> opened;
    // With a skip count of 2, launches 1 and 2 are passed over, launch 3 offers and the count
    // starts again, which gives 3, 6 and 9.
    for (int launch = 1; launch <= 9; ++launch) {
        Launch(Update("2.5", 2));
        if (AdInitializer::WillShowUpdateDialogueOnMainMenu) opened.push_back(launch);
    }
    EXPECT_EQ(opened, (std::vector<int>{3, 6, 9}));
    EXPECT_TRUE(log.Contains("Final Show Update Dialogue Values | "));
    // Six launches would be enough for two offers at this skip count, so the refusals come from
    // the version, which is equal and not newer.
    for (int launch = 1; launch <= 6; ++launch) {
        Launch(Update("1.0", 2));   // the build's own version
        EXPECT_FALSE(AdInitializer::WillShowUpdateDialogueOnMainMenu);
    }
    Launch(Update("1.1", 0));
    EXPECT_TRUE(AdInitializer::WillShowUpdateDialogueOnMainMenu);
    Launch("<Ads><Advertisement Name=\"GameComplete\"/></Ads>");   // no section: no offer
    EXPECT_FALSE(AdInitializer::WillShowUpdateDialogueOnMainMenu);
}

TEST_F(Dialogues, ThePrivacyNoticeComesOncePerInstallation) {
    const std::string doc =
        "<Ads><PrivacyDialogue><Text>We keep no data</Text><PrivacyURL>https://example.org/privacy</PrivacyURL>"
        "</PrivacyDialogue></Ads>";
    // A launch whose document has no privacy section does not use up the notice: the next launch,
    // with one, still shows it.
    Launch("<Ads><Advertisement Name=\"GameComplete\"/></Ads>");
    EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue);
    Launch(doc);
    EXPECT_TRUE(AdInitializer::WillShowPrivacyDialogue);
    // The mark is stored by the decision itself. No dialogue has been created in this test, yet
    // the following launches already refuse.
    EXPECT_EQ(Prefs::GetInt("PrivacyPolicy"), 1);
    for (int i = 0; i < 3; ++i) {
        Launch(doc);
        EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue);
    }
}

TEST_F(Dialogues, EachDialogueOpensOnceAndHaltsPlayWithoutRestartingItBehindAnother) {
    // Cutting six characters removes the closing "</Ads>", so that two more sections can be added
    // before the document is closed again. One launch thus has all three dialogues due together.
    Launch(Update("3", 0) .substr(0, Update("3", 0).size() - 6) +
           "<PrivacyDialogue><Text>P</Text><PrivacyURL>https://example.org/p</PrivacyURL></PrivacyDialogue>"
           "<InformationDialogue><Text>Welcome back</Text><InformationVersion>2</InformationVersion></InformationDialogue></Ads>");
    GameObject* menu = engine->CreateObject("MainMenu");
    auto* u = menu->AddComponent<UpdateDialogueShowTest>();
    auto* p = menu->AddComponent<PrivacyPolicyCheck>();
    auto* i = menu->AddComponent<InformationDialogueCheck>();
    // The templates are assigned before any frame runs, because the checks create their dialogues
    // from them during the frames below.
    u->UpdateDialogue = TemplateRef::Named("UpdateDialogue");
    p->PrivacyDialogue = TemplateRef::Named("PrivacyDialogue");
    i->InformationDialogue = TemplateRef::Named("InformationDialogue");
    Frames(3);
    ASSERT_NE(u->UpdateDialogueInstance.get(), nullptr);
    ASSERT_NE(p->PrivacyDialogueInstance.get(), nullptr);
    ASSERT_NE(i->InformationDialogueInstance.get(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    bool text = false;
    // Looks through what was drawn, so it proves that the configured text reaches the screen and
    // not merely that the dialogue object exists.
    for (const Draw2D& d : GUI::Record()) text = text || d.text == "Welcome back";
    EXPECT_TRUE(text);

    u->UpdateDialogueInstance->GetComponent<UpdateDialogueHandler>()->NotNowButtonPressed();
    Frames(2);
    EXPECT_EQ(u->UpdateDialogueInstance.get(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);   // two dialogues still show
    // The last two dialogues close together. The halt is shared among all that are open, so the
    // time scale returns to 1 only after these have gone too.
    p->PrivacyDialogueInstance->GetComponent<PrivacyPolicyHandler>()->PrivacyButtonPress();
    i->InformationDialogueInstance->GetComponent<InformationDialogueHandler>()->DoneInformation();
    Frames(2);
    EXPECT_EQ(UrlOpener::LastOpened(), "https://example.org/p");
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    Frames(30);   // flags consumed: nothing opens again this run
    EXPECT_EQ(u->UpdateDialogueInstance.get(), nullptr);
    // Searching by type also finds a dialogue that none of the three checks holds a reference to.
    EXPECT_EQ(FindObjectsOfType<PrivacyPolicyHandler>().size(), 0u);
    EXPECT_EQ(FindObjectsOfType<InformationDialogueHandler>().size(), 0u);
}

TEST_F(Dialogues, OnlyWebAddressesAreOpened) {
    int opened = 0;
    // Stands in for the platform's browser: it counts the calls and reports success, so a refused
    // address shows as a count that does not move.
    UrlOpener::SetOpener([&](const std::string&) { return ++opened, true; });
    AdInitializer::PrivacyDialogueURL = "file:///etc/passwd";
    AdInitializer::PrivacyPolicyButtonPress();
    // This one starts like a web address, so checking the scheme alone would let it through; it
    // has to be refused for the characters that follow.
    AdInitializer::PrivacyDialogueURL = "https://example.org/p; rm -rf ~";
    AdInitializer::PrivacyPolicyButtonPress();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(log.Contains("Refused to open \"file:///etc/passwd\""));
    AdInitializer::RateUsButtonPress();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(UrlOpener::LastOpened(), "https://play.google.com/store/apps/details?id=com.test.clown");
    AdInitializer::MoreAppsButtonPress();
    EXPECT_EQ(UrlOpener::LastOpened(), "https://example.org/dev");
}

// Adds a clock under the test's control and launches that contain nothing but a rating system.
// `now` is in seconds, so adding 3600 moves one hour forward without any waiting.
struct Rating : Dialogues {
    std::time_t now = 1'700'000'000;
    // Belongs to the engine of the latest launch; the next LaunchRating destroys that engine, and
    // pointers kept from before it must not be used.
    RatingSystem* rating = nullptr;
    void SetUp() override {
        Dialogues::SetUp();
        RatingSystem::Now = [this] { return now; };
    }
    void TearDown() override {
        // The clock function captures this fixture, so it has to be removed before the fixture
        // goes away.
        RatingSystem::Now = nullptr;
        Dialogues::TearDown();
    }
    // One launch of the program with a rating system in the first scene.
    RatingDialogueHandler* LaunchRating(ConditionType type, int launchLimit, int launchReminder, int dayLimit = 72) {
        engine.reset();
        // Clears what the rating system keeps for one run, while its counts and dates stay in the
        // preferences for the next launch.
        RatingSystem::ResetRun();
        engine = std::make_unique<Engine>();
        GameObject* g = engine->CreateObject("RatingSystem");
        rating = g->AddComponent<RatingSystem>();
        rating->LaunchConditionType = type;
        rating->OnLaunchLaunchLimit = launchLimit;
        rating->OnLaunchLaunchReminder = launchReminder;
        // The day limits are measured in hours: with a limit of 48, ten hours are too few and
        // fifty are enough.
        rating->OnLaunchDayLimit = dayLimit;
        rating->OnLaunchDayReminder = 24;
        rating->RatingEvents = {{"GameComplete", 4}, {"GameFail", 2}};
        rating->RatingDialoguePrefab = TemplateRef::Named("RatingDialogue");
        // The decision falls in the first frame, which is why every limit is set before it.
        engine->Frame(1 / 60.0f);
        GameObject* d = rating->RatingDialogueInstance.get();
        return d ? d->GetComponent<RatingDialogueHandler>() : nullptr;
    }
};

TEST_F(Rating, TheFifthLaunchAsksAndRemindMeLaterAsksThreeLaunchesLater) {
    std::vector<int> asked;
    RatingDialogueHandler* h = nullptr;
    for (int launch = 1; launch <= 5; ++launch) {
        now += 3600;   // an hour apart: the day condition never holds
        h = LaunchRating(ConditionType::OR, 5, 3);
        if (h) asked.push_back(launch);
    }
    ASSERT_EQ(asked, (std::vector<int>{5}));
    EXPECT_EQ(h->Type, RatingDialogueType::LaunchCountBased);
    EXPECT_EQ(Prefs::GetInt("LaunchedCount"), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);   // like every halting screen
    h->RemindMeLatterButtonPressed();
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(Prefs::GetInt("LaunchCountRemindMeLatterStarted"), 1);
    asked.clear();
    for (int launch = 6; launch <= 9; ++launch) {
        now += 3600;
        // The assignment inside the condition is intended: h is null on launches that do not ask,
        // and the next line relies on that.
        if ((h = LaunchRating(ConditionType::OR, 5, 3))) asked.push_back(launch);
        // Answering at launch 8 ends the reminder, so launch 9 stays quiet.
        if (h) h->NotNowButtonPressed();
    }
    EXPECT_EQ(asked, (std::vector<int>{8}));   // three launches later
    EXPECT_EQ(Prefs::GetInt("LaunchCountRemindMeLatterStarted"), 0);   // not now stops the reminder
}

TEST_F(Rating, DaysAndLaunchesTogetherWhenBothAreAsked) {
    // The first launch counts as one of the two required and stores the starting time, so neither
    // condition can hold yet.
    RatingDialogueHandler* h = LaunchRating(ConditionType::AND, 2, 2, 48);
    EXPECT_EQ(h, nullptr);
    EXPECT_TRUE(log.Contains("Game Is Launching For The First Time"));
    EXPECT_EQ(Prefs::GetString("DayBasedRatingTimeStart"), RatingSystem::FormatTime(now));
    now += 10 * 3600;
    EXPECT_EQ(LaunchRating(ConditionType::AND, 2, 2, 48), nullptr);   // launches enough, hours not
    EXPECT_NEAR(rating->HoursSinceDayBasedRatingStarted, 10, 1e-3);
    // The hours add up from the stored start: 10 + 40 = 50, past the limit of 48, with the launch
    // count already reached.
    now += 40 * 3600;
    h = LaunchRating(ConditionType::AND, 2, 2, 48);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Type, RatingDialogueType::LaunchCountBased);   // both hold: launch count wins
    EXPECT_EQ(Prefs::GetString("DayBasedRatingTimeStart"), RatingSystem::FormatTime(now));   // restarted
    h->RateButtonPressed();
    EXPECT_EQ(Prefs::GetInt("RatingSystemDisabled"), 1);
    EXPECT_EQ(UrlOpener::LastOpened(), "https://play.google.com/store/apps/details?id=com.test.clown");

    // A stored date that cannot be read counts from the earliest date: the day condition holds.
    Prefs::SetString("DayBasedRatingTimeStart", "yesterday-ish");
    // A hundred launches are out of reach, so under OR the day condition alone can open this
    // dialogue.
    h = LaunchRating(ConditionType::OR, 100, 100, 48);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Type, RatingDialogueType::DayBased);
}

TEST_F(Rating, CountedEventsAskUntilThePlayerHasRated) {
    // Under AND with limits of 100 the launch cannot ask, so any dialogue that appears later comes
    // from an event.
    ASSERT_EQ(LaunchRating(ConditionType::AND, 100, 100), nullptr);
    AdsFixture::engine->Frame(1 / 60.0f);
    // The placements report their events: the fourth completion asks and restarts the count.
    for (int i = 0; i < 3; ++i) RatingSystem::ReportEvent("GameComplete");
    EXPECT_EQ(rating->RatingDialogueInstance.get(), nullptr);
    EXPECT_EQ(Prefs::GetInt("GameComplete"), 3);
    RatingSystem::ReportEvent("GameComplete");
    // No frame has run since the fourth report, so the dialogue is created inside ReportEvent
    // itself.
    ASSERT_NE(rating->RatingDialogueInstance.get(), nullptr);
    EXPECT_EQ(rating->RatingDialogueInstance->GetComponent<RatingDialogueHandler>()->Type, RatingDialogueType::EventBaseds);
    EXPECT_EQ(Prefs::GetInt("GameComplete"), 0);
    RatingSystem::ReportEvent("SomethingElse");   // not a configured event: nothing
    EXPECT_EQ(Prefs::GetInt("SomethingElse"), 0);
    Frames(1);
    rating->RatingDialogueInstance->GetComponent<RatingDialogueHandler>()->RemindMeLatterButtonPressed();
    Frames(1);
    // Asking to be reminded from an event's dialogue starts both reminders, the one by days and
    // the one by launches.
    EXPECT_EQ(Prefs::GetInt("DayBasedRatingRemindMeLatterStarted"), 1);
    EXPECT_EQ(Prefs::GetInt("LaunchCountRemindMeLatterStarted"), 1);
    Prefs::SetInt("RatingSystemDisabled", 1);
    // GameFail has a limit of 2, so the second report is the one that would open a dialogue if the
    // player had not already rated.
    RatingSystem::ReportEvent("GameFail");
    RatingSystem::ReportEvent("GameFail");
    EXPECT_TRUE(log.Contains("Showing Event Based Rating Dialogue"));
    EXPECT_EQ(rating->RatingDialogueInstance.get(), nullptr);   // rated once: no event prompt again
    EXPECT_EQ(Prefs::GetInt("GameFail"), 0);
}

}  // namespace
