/*
 * Sends online translation requests to an HTTP server running inside the test, checks the text or
 * error the callback receives, then drives the scene component that displays such answers. The
 * fixture points the translator at that server, and a test registers a route for a query before
 * asking for it. A request that is sent is answered only while frames run, so the tests alternate
 * engine frames with short waits, whereas a refused request is answered inside the call. Endpoint,
 * timeout and preferences are static state, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/services/Localization.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/Text.h"
#include "game/menus/RealTimeTranslationText.h"
#include "tests/engine/services/LocalHttpServer.h"

using namespace eng;

namespace {

struct OnlineTranslation : ::testing::Test {
    LogCapture log;
    testutil::LocalHttpServer server;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        Prefs::Reset();
        Localization::Reset();
        Localization::endpoint = server.url("translate");
        // Long enough for the 300 ms answer used below, short enough that the 3000 ms route times
        // out.
        Localization::onlineTimeoutMs = 800;
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // Requests end while the engine still exists; the server, a fixture member, is destroyed
        // only after TearDown.
        WebRequest::Shutdown();
        engine.reset();
        Localization::endpoint.clear();
        Localization::onlineTimeoutMs = 8000;
        Localization::Reset();
        Prefs::Reset();
    }
    struct Answer {
        std::string translation, error;
    };
    // Asks, then runs frames until the answer comes; the call itself never waits.
    std::optional<Answer> Ask(const std::string& text, int maxFrames = 400) {
        std::optional<Answer> got;
        Localization::TranslateOnline(text, "en", "de", [&](const std::string& t, const std::string& e) { got = Answer{t, e}; });
        // This makes Ask unfit for refused requests, which answer before the call returns.
        EXPECT_FALSE(got) << "answered inside the call";
        for (int i = 0; i < maxFrames && !got; ++i) {
            engine->Frame(1 / 60.f);
            // The frame step is a fixed number, so this wait is what gives the request real time
            // to finish. Without an answer after maxFrames rounds, Ask returns an empty optional.
            if (!got) WebRequest::WaitUntilFinished(10);
        }
        return got;
    }
    // The query must already be percent-encoded, and the languages match the ones Ask sends.
    std::string Path(const std::string& q) { return "translate?source=en&target=de&q=" + q; }
};

}  // namespace

TEST_F(OnlineTranslation, AGoodAnswerAsTextOrJson) {
    // The trailing newline in the body must be gone from the translation.
    server.Route(Path("PLAY"), {.body = "SPIELEN\n", .contentType = "text/plain"});
    auto a = Ask("PLAY");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->error, "");
    EXPECT_EQ(a->translation, "SPIELEN");
    server.Route(Path("The%20house%20keeps%20you."), {.body = R"({"translatedText": "Das Haus beh\u00e4lt dich.", "x": 1})", .contentType = "application/json"});
    a = Ask("The house keeps you.");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->translation, "Das Haus behält dich.");
}

TEST_F(OnlineTranslation, EveryFailureIsAnErrorAndALogLine) {
    server.Route(Path("slow"), {.body = "late", .delayMs = 3000});
    server.Route(Path("broken"), {.status = 500, .body = "<html>oops</html>"});
    server.Route(Path("huge"), {.streamBytes = 1 << 20});
    server.Route(Path("empty"), {.body = ""});
    server.Route(Path("nofield"), {.body = R"({"other": "x"})"});
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"slow", "timed out"}, Case{"broken", "HTTP 500"}, Case{"huge", "larger than the limit"},
                   Case{"empty", "the answer is empty"}, Case{"nofield", "no translatedText"}}) {
        auto a = Ask(c.text);
        ASSERT_TRUE(a) << c.text;
        EXPECT_EQ(a->translation, "") << c.text;
        EXPECT_NE(a->error.find(c.error), std::string::npos) << c.text << ": " << a->error;
        EXPECT_TRUE(log.Contains("online translation failed")) << c.text;
        // Cleared so that one case's log line cannot satisfy the check of the next.
        Log::Clear();
    }
}

TEST_F(OnlineTranslation, OffByDefaultAndRefusedBeforeSending) {
    // Undoes the address set by SetUp, which also lets the stored setting count further down.
    Localization::endpoint.clear();
    std::optional<std::string> error;
    Localization::TranslateOnline("PLAY", "en", "de", [&](const std::string&, const std::string& e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "no translation endpoint is set");
    // The setting turns it on; only web addresses are taken.
    Prefs::SetString(Localization::kEndpointKey, "file:///etc/passwd");
    Localization::TranslateOnline("PLAY", "en", "de", [&](const std::string&, const std::string& e) { error = e; });
    EXPECT_NE(error->find("not an http or https address"), std::string::npos);
    // A usable address again, so the next two calls get as far as the length and language checks.
    Localization::endpoint = server.url("translate");
    Localization::TranslateOnline(std::string(Localization::kMaxOnlineText + 1, 'a'), "en", "de",
                                  [&](const std::string&, const std::string& e) { error = e; });
    EXPECT_NE(error->find("over"), std::string::npos);
    // Pasted unchecked into the query, this code would add a parameter of its own.
    Localization::TranslateOnline("PLAY", "en", "de&x=1", [&](const std::string&, const std::string& e) { error = e; });
    EXPECT_NE(error->find("not language codes"), std::string::npos);
    EXPECT_EQ(server.Hits(Path("PLAY")), 0);
}

// The text behaviour shows the translation, or keeps its English on an error; the game runs on
// while it waits, and a text gone before the answer is left alone.
TEST_F(OnlineTranslation, TheTranslatingTextWaitsWithoutBlocking) {
    Localization::SetCurrentLanguage("Deutsch");
    server.Route(Path("QUIT"), {.body = "BEENDEN", .delayMs = 300});
    server.Route(Path("YES"), {.status = 500});
    ASSERT_TRUE(engine->LoadSceneFromText(R"(
objects:
  - name: Quit
    components:
      - RectTransform: {}
      - Text: {text: QUIT}
      - RealTimeTranslationText: {}
  - name: Yes
    components:
      - RectTransform: {}
      - Text: {text: "YES"}
      - RealTimeTranslationText: {}
)", "Live"));
    engine->Frame(1 / 60.f);
    auto* quit = Find("Quit")->GetComponent<RealTimeTranslationText>();
    EXPECT_TRUE(quit->IsTranslating);
    EXPECT_TRUE(log.Contains("QUIT| Current Language Code | de"));
    int frames = 0;
    while (quit->IsTranslating && frames < 400) {
        engine->Frame(1 / 60.f);
        WebRequest::WaitUntilFinished(5);
        ++frames;
    }
    EXPECT_GT(frames, 1) << "frames ran while the answer was on its way";
    EXPECT_EQ(Find("Quit")->GetComponent<Text>()->text, "BEENDEN");
    EXPECT_TRUE(log.Contains("Live Translation |BEENDEN"));
    EXPECT_EQ(Find("Yes")->GetComponent<Text>()->text, "YES");
    EXPECT_FALSE(Find("Yes")->GetComponent<RealTimeTranslationText>()->IsTranslating);

    // Replaces the failing route with a delayed answer, so the object is destroyed before the
    // reply arrives.
    server.Route(Path("YES"), {.body = "JA", .delayMs = 200});
    Find("Yes")->GetComponent<RealTimeTranslationText>()->StartTranslating();
    Destroy(Find("Yes"));
    for (int i = 0; i < 60; ++i) {
        engine->Frame(1 / 60.f);
        WebRequest::WaitUntilFinished(5);
    }
    EXPECT_EQ(log.Errors(), 1) << log.Dump();   // the 500 above, nothing for the text that went
}
