/*
 * Checks WebRequest end to end against a local HTTP server, with the engine's frames run by hand.
 * A test first gives the server its routes, then calls Fetch, which starts the request, runs
 * frames until the callback has stored a response and hands it back. An empty result means no
 * response came in time, so tests assert on it before reading. The cancel test runs its own
 * frames, because there success is silence, and the address test needs neither engine nor server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/services/WebRequest.h"
#include "tests/engine/services/LocalHttpServer.h"

using namespace eng;
using testutil::HttpRoute;

namespace {

struct WebFixture : ::testing::Test {
    LogCapture log;
    Engine engine;
    testutil::LocalHttpServer server;

    // Runs frames until the response arrives, checking it never arrives in the asking frame.
    std::optional<WebResponse> Fetch(const std::string& url, WebRequestLimits limits = {}, bool image = false) {
        std::optional<WebResponse> got;
        long askedFrame = Time::frameCount;
        long gotFrame = -1;
        // The response is copied out because the callback gets it by reference, and the frame is
        // noted so that later delivery can be checked after the loop.
        auto cb = [&](const WebResponse& r) {
            got = r;
            gotFrame = Time::frameCount;
        };
        if (image) WebRequest::GetImage(url, cb, limits);
        else WebRequest::GetText(url, cb, limits);
        EXPECT_FALSE(got) << "delivered inside the call that asked";
        // Real time, not a number of frames, bounds the wait: a response that never comes ends in
        // an empty optional after 20 seconds instead of hanging the run.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!got && std::chrono::steady_clock::now() < deadline) {
            engine.Frame(1 / 60.0f);
            if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (got) EXPECT_GT(gotFrame, askedFrame);
        return got;
    }
};

TEST_F(WebFixture, TextArrivesOnTheMainThreadInALaterFrame) {
    server.Route("a.xml", {.body = "<Ads/>"});
    auto r = Fetch(server.url("a.xml"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "<Ads/>");
    EXPECT_EQ(WebRequest::Pending(), 0u);
}

TEST_F(WebFixture, EveryFailureHasAClearErrorAndNoBody) {
    // A redirect's target must pass the address check as the first address does, or a web address
    // could lead to a local file.
    server.Route("missing-redirect-target", {.status = 302, .location = "file:///etc/passwd"});
    server.Route("loop", {.status = 302, .location = "/loop"});
    server.Route("slow", {.body = "late", .delayMs = 3000});
    // Twelve characters are sent where 5000 are announced, so the body ends early and must not be
    // passed on as complete.
    server.Route("cut", {.body = "<Ads><Advert", .announce = 5000});
    server.Route("huge", {.streamBytes = 100ll << 20});
    // Without a length up front, the limit has to be met while the body is streaming in.
    server.Route("huge-unannounced", {.streamBytes = 100ll << 20, .noLength = true});
    server.Route("error", {.status = 500, .body = "<html>oops</html>"});
    struct Case {
        std::string url;
        std::string error;
    } cases[] = {
        {server.url("nothing-here"), "HTTP 404"},
        {server.url("error"), "HTTP 500"},
        {server.url("missing-redirect-target"), "refused address"},
        {server.url("loop"), "redirected more than 3 times"},
        {server.url("slow"), "timed out"},
        {server.url("cut"), "cut short"},
        {server.url("huge"), "larger than the limit"},
        {server.url("huge-unannounced"), "larger than the limit"},
        {"file:///etc/passwd", "only http and https"},
        {"ftp://127.0.0.1/x", "only http and https"},
        {"http://127.0.0.1:1/", "failed"},   // nothing listens on port 1
    };
    // The 800 ms total is well under the slow route's 3000 ms, and 1 << 20 bytes is a hundredth of
    // what the huge routes stream.
    WebRequestLimits limits{.connectTimeoutMs = 2000, .totalTimeoutMs = 800, .maxBodyBytes = 1 << 20};
    for (const Case& c : cases) {
        auto t0 = std::chrono::steady_clock::now();
        auto r = Fetch(c.url, limits);
        ASSERT_TRUE(r) << c.url;
        EXPECT_FALSE(r->ok()) << c.url;
        EXPECT_NE(r->error.find(c.error), std::string::npos) << c.url << ": " << r->error;
        EXPECT_TRUE(r->body.empty()) << c.url;
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5)) << c.url;
    }
}

TEST_F(WebFixture, RedirectsWithinTheLimitAreFollowed) {
    server.Route("old", {.status = 301, .location = server.url("new")});
    server.Route("new", {.body = "moved"});
    auto r = Fetch(server.url("old"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->body, "moved");
    EXPECT_EQ(r->finalUrl, server.url("new"));
}

TEST_F(WebFixture, ImagesAreDecodedAndBrokenOnesRefused) {
    // A 1x1 red PNG.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
        0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18,
        0xDD, 0x8D, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The size is passed because the PNG holds zero bytes, at which a plain C string would end.
    server.Route("icon.png", {.body = std::string(reinterpret_cast<const char*>(png), sizeof png), .contentType = "image/png"});
    // The type claims a PNG, so the error has to come from decoding the bytes.
    server.Route("bad.png", {.body = "not an image", .contentType = "image/png"});
    auto r = Fetch(server.url("icon.png"), {}, true);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->width, 1);
    EXPECT_EQ(r->height, 1);
    ASSERT_EQ(r->rgba.size(), 4u);
    EXPECT_EQ(r->rgba[0], 255);
    EXPECT_EQ(r->rgba[1], 0);
    auto bad = Fetch(server.url("bad.png"), {}, true);
    ASSERT_TRUE(bad);
    EXPECT_NE(bad->error.find("cannot be decoded"), std::string::npos) << bad->error;
}

TEST_F(WebFixture, ACancelledRequestNeverCallsBack) {
    server.Route("slow", {.body = "late", .delayMs = 300});
    bool called = false;
    auto id = WebRequest::GetText(server.url("slow"), [&](const WebResponse&) { called = true; });
    engine.Frame(1 / 60.0f);
    WebRequest::Cancel(id);
    // Thirty sleeps of 20 ms make at least 600 ms, twice the server's delay, so a reply that
    // slipped past the cancel would show up here.
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1 / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(WebRequest::Pending(), 0u);
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
    EXPECT_TRUE(WebRequest::IsWebAddress("http://example.org/a"));
    EXPECT_TRUE(WebRequest::IsWebAddress("HTTPS://example.org"));
    EXPECT_TRUE(WebRequest::IsWebAddress("http://127.0.0.1:8080/x?y=1"));
    // Among these are a missing scheme, schemes other than the two, an empty host, a blank or line
    // break inside, and a user part with no host after it.
    for (const char* bad : {"", "example.org", "file:///etc/passwd", "javascript:alert(1)", "http://", "https:///x",
                            "http://a b/", "http://host/\nX", "market://details?id=x", "ftp://h/", "http://user@/x"})
        EXPECT_FALSE(WebRequest::IsWebAddress(bad)) << bad;
}

}  // namespace
