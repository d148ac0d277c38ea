// Recording and replaying runs: the file format read strictly, and the Playground replayed
// exactly, second by second, with a changed input found in the second it changed.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Recording.h"
#include "engine/platform/Replay.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StateHash.h"
#include "engine/core/WallClock.h"
#include "tests/engine/scene/Probe.h"
#include "tests/engine/services/LocalHttpServer.h"

using namespace eng;

namespace {

// One sixty-fourth is a power of two, so a float holds it exactly and 64 steps add up to one
// second with no rounding. That is what lets the tests turn a frame number into a second with a
// plain division by 64. In the file it appears as its bit pattern, 3c800000.
constexpr float kDt = 0.015625f;   // 64 frames a second, as the scenarios run

// A small recording with every kind of input line.
Recording Sample() {
    // The values are picked to be hard to carry through text: a preference name with quotes,
    // strings with a line end and a backslash, a letter outside ASCII, negative numbers and a
    // touch with a negative id. Many edits in the refusal test search for these exact values, so
    // changing one here can break a case there.
    Recording r;
    r.seed = 7;
    r.fixedDt = kDt;
    r.scene = "Playground";
    r.touch = true;
    r.quality = 2;
    r.clock = 1798156800;
    r.prefs["SelectedLevel"] = int32_t(3);
    r.prefs["Sensitivity"] = 0.75f;
    r.prefs["Language \"de\""] = std::string("Deutsch\n\\");
    // Frames refer to these names by index: button 1 in the first frame is "WeaponShoot". Two
    // names mean that an index of 2 is already out of range, which the refusal test uses.
    r.buttons = {"Interact", "WeaponShoot"};
    r.axes = {"Horizontal", "Mouse X"};
    Recording::Frame a;
    a.dt = kDt;
    a.loads = {"Playground"};
    a.keys = {4, 26};
    a.buttons = {1};
    // Each axis name takes two floats in a row, so the first pair belongs to "Horizontal" and the
    // second to "Mouse X". The size must stay twice that of the list of names.
    a.axes = {0.5f, 1.0f, -2.25f, -2.25f};
    a.pointer = {640, 360};
    a.delta = {3, -1};
    a.text = "wé\n";
    a.padAxes[1] = -0.5f;
    // The second frame starts as a copy, so what is not changed below stays held or in place: key
    // 26 remains down while key 4 is let go, and the pointer does not move.
    Recording::Frame b = a;
    b.loads.clear();
    b.keys = {26};
    b.pad = {2};
    b.buttons = {0};
    b.axes = {0, 0, 0.125f, 0.125f};
    b.delta = {};
    b.text.clear();
    b.wheel = {0, 1};
    b.touches = {{-3, {100, 200}, {1, 2}, Touch::Phase::Moved}, {5, {9, 9}, {0, 0}, Touch::Phase::Began}};
    WebResponse page;
    page.url = "https://example.org/ads.xml";
    page.finalUrl = "https://example.org/ads2.xml";
    page.status = 200;
    page.body = "<xml a=\"1\">\n";
    WebResponse image;
    image.url = "https://example.org/i.png";
    image.error = "Could not resolve host";
    // One by two pixels at four bytes each need the eight bytes given below. A refusal case
    // changes the width to 2, which would need sixteen.
    image.width = 1;
    image.height = 2;
    image.rgba = {1, 2, 3, 4, 250, 251, 252, 253};
    b.web = {{0, page}, {2, image}};
    Recording::Frame c = b;
    // This is 63/64 of a second, so with the two short frames before it the recording lasts 65/64
    // and passes the end of its first second.
    c.dt = 0.984375f;
    c.touches.clear();
    c.wheel = {};
    c.web.clear();
    r.frames = {a, b, c};
    r.hashes = {{1, 2, 0x0123456789abcdefull}};
    r.endLoads = {"MainMenu"};
    r.finalHash = 0xfedcba9876543210ull;
    return r;
}

// Compares two recordings by their written text, which covers whatever the format stores. Floats
// are written as hex bits, so a difference in the last bit counts too.
bool Same(const Recording& a, const Recording& b) { return WriteRecording(a) == WriteRecording(b); }

// Writing, reading and writing again must give identical text. The checks on single fields are
// still needed, since something the writer left out would be missing from both texts and go
// unnoticed.
TEST(RecordingFile, WritesAndReadsBackEveryKindOfInput) {
    Recording r = Sample();
    std::string text = WriteRecording(r);
    Recording back;
    std::string error;
    ASSERT_TRUE(ReadRecording(text, "sample", back, error)) << error << "\n" << text;
    EXPECT_EQ(WriteRecording(back), text);
    ASSERT_EQ(back.frames.size(), 3u);
    EXPECT_EQ(back.prefs, r.prefs);
    EXPECT_EQ(back.frames[0].text, "wé\n");
    EXPECT_EQ(back.frames[0].loads, std::vector<std::string>{"Playground"});
    // The file holds presses and releases, not the set of held keys. The reader rebuilds the set:
    // 4 and 26 go down in the first frame, the second lets go of 4, and 26 is left.
    EXPECT_EQ(back.frames[1].keys, (std::vector<uint16_t>{26}));
    EXPECT_EQ(back.frames[1].touches, r.frames[1].touches);
    ASSERT_EQ(back.frames[1].web.size(), 2u);
    EXPECT_EQ(back.frames[1].web[0].second.body, "<xml a=\"1\">\n");
    EXPECT_EQ(back.frames[1].web[0].second.finalUrl, "https://example.org/ads2.xml");
    EXPECT_EQ(back.frames[1].web[1].first, 2u);
    EXPECT_EQ(back.frames[1].web[1].second.rgba, r.frames[1].web[1].second.rgba);
    EXPECT_EQ(back.frames[1].web[1].second.error, "Could not resolve host");
    EXPECT_EQ(back.clock, 1798156800);
    EXPECT_EQ(back.frames[2].delta, Vec2(0)) << "a pointer delta lasts one frame";
    EXPECT_EQ(back.frames[2].pointer, Vec2(640, 360)) << "the pointer stays where it was";
    // The bits are compared because a replay has to step by precisely the recorded time; a nearly
    // equal step would let the simulation drift.
    EXPECT_EQ(std::bit_cast<uint32_t>(back.frames[2].dt), std::bit_cast<uint32_t>(0.984375f));
    EXPECT_EQ(back.hashes[0].afterFrame, 2u);
    EXPECT_EQ(back.endLoads, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(back.finalHash, r.finalHash);
    // Here the indexes become names again: button 1 comes out as "WeaponShoot", and the second
    // axis takes its value from the third float of the frame.
    InputFrame in = back.ToInput(back.frames[0]);
    EXPECT_EQ(in.buttons, std::vector<std::string>{"WeaponShoot"});
    ASSERT_EQ(in.axes.size(), 2u);
    EXPECT_EQ(in.axes[1].name, "Mouse X");
    EXPECT_EQ(in.axes[1].value, -2.25f);
}

TEST(RecordingFile, TheFuzzSeedsRead) {
    int seen = 0;
    for (auto& e : std::filesystem::directory_iterator(std::string(CLOWNHOUSE_TEST_DIR) + "/../fuzz/corpus/recording")) {
        SCOPED_TRACE(e.path().string());
        Recording r;
        std::string error;
        EXPECT_TRUE(LoadRecording(e.path().string(), r, error)) << error;
        ++seen;
    }
    // Without a minimum count, an empty folder would pass because the loop never ran.
    EXPECT_GE(seen, 2);
}

// Replaces the first occurrence of `from` in the sample's text.
std::string Edited(const std::string& from, const std::string& to) {
    // Starts from a fresh sample for each call, so edits never add up. If the searched text is
    // gone, the check below fails the test, instead of letting an unedited, valid recording be
    // taken for a broken one.
    std::string text = WriteRecording(Sample());
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Apart from the empty text, each case is the valid recording cut short, extended or edited in one
// spot. The expected words are part of the check: a text refused for some other reason than the
// intended one fails the test.
TEST(RecordingFile, RefusesWhatIsTruncatedCorruptOrHostile) {
    std::string good = WriteRecording(Sample());
    struct Case {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "empty"},
        {good.substr(0, good.size() - 1), "no line end"},
        {good.substr(0, good.find("end ")), "truncated after 3 of 3 frames"},
        {good.substr(0, good.find("\nf ") + 1), "truncated after 0 of 3 frames"},
        {good.substr(0, good.find("frames ")), "no \"frames\" line"},
        {good + "f 3c800000\n", "text after the \"end\" line"},
        {Edited("clownhouse-replay 1", "clownhouse-replay 2"), "format version 2"},
        {Edited("clownhouse-replay", "PK\x03\x04"), "not a clownhouse recording"},
        {Edited("seed 7", "seed -7"), "seed"},
        {Edited("fixed-dt 3c800000", "fixed-dt 7f800000"), "not a finite number"},
        {Edited("fixed-dt 3c800000", "fixed-dt 3C800000"), "8 hex digits"},
        {Edited("scene \"Playground\"", "scene \"../../etc/passwd\""), "not a content name"},
        {Edited("load \"MainMenu\"", "load \"a/../../b\""), "not a content name"},
        {Edited("touch 1", "touch 2"), "0 or 1"},
        {Edited("quality 2", "quality 99"), "-1 to 15"},
        {Edited("frames 3", "frames 2"), "more frames than the 2 announced"},
        {Edited("frames 3", "frames 4"), "3 frames where 4 were announced"},
        {Edited("frames 3", "frames 99999999999"), "count up to"},
        {Edited("button \"Interact\"", "button \"WeaponShoot\""), "twice"},
        {Edited("\"Sensitivity\"", "\"Sens\x01tivity\""), "control character"},
        {Edited("\"Sensitivity\"", "\"Sensitivity"), "quoted"},
        {Edited("pref int", "pref long"), "int, float or string"},
        {Edited(" k+4", " k+4 k+4"), "pressed while held"},
        {Edited(" k-4", " k-5"), "let go while not held"},
        {Edited(" k+4", " k+999"), "no key 999"},
        {Edited(" k+4", " k+0"), "no key 0"},
        {Edited(" b+1", " b+2"), "no button 2"},
        {Edited(" a0=", " a7="), "a bad axis"},
        {Edited(" G1=", " G1=3f900000 G1="), "outside -1 to 1"},
        {Edited(" t=", " t=0"), "typed text"},
        {Edited(" T=-3,", " T=-3,1,"), "ID,X,Y,DX,DY,PHASE"},
        {Edited(" p=", " p=7fc00000,00000000 p="), "not a finite number"},
        {Edited("f 3f7c0000", "f bf800000"), "outside 0 to 3600"},
        {Edited(" k+4", " x+4"), "unknown input"},
        {Edited(" k+4", "  k+4"), "two spaces"},
        {Edited("h 1 ", "h 2 "), "hash of second 1"},
        {Edited("h 1 0123456789abcdef", "h 1 0123"), "16 hex digits"},
        {Edited("end fedcba9876543210", "end fedcba9876543210 more"), "at the end of the line"},
        {Edited("frames 3", "wobble 3"), "unknown header line"},
        {Edited("clock 1798156800", "clock -1"), "seconds since 1970"},
        {Edited("web 2 ", "web 0 "), "answered twice"},
        {Edited(" 1 2 - 0102", " 2 2 - 0102"), "do not fit its size"},
        {Edited(" 200 ", " 2000 "), "HTTP status"},
        {Edited("3c786d6c", "3c786d6"), "web body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The output starts out filled and with a seed of its own, so a reader that stored fields
        // before finding the error would be caught by the seed no longer being 99.
        Recording out = Sample();
        out.seed = 99;
        std::string error;
        EXPECT_FALSE(ReadRecording(c.text, "run.rec", out, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.rfind("run.rec:", 0), 0u) << "the errors name the file: " << error;
        EXPECT_EQ(out.seed, 99u) << "a refused file leaves the recording as it was";
    }
    std::string error;
    Recording out;
    // Key 4 is let go on the second frame's line, which comes after the header, the first frame
    // and the two web results. The error has to count all of those to name the right line.
    EXPECT_FALSE(ReadRecording(Edited(" k-4", " k-5"), "run.rec", out, error));
    EXPECT_EQ(error.rfind("run.rec:20:", 0), 0u) << "and the line: " << error;
}

// ---- the Playground, recorded and replayed ---------------------------------------------

// Walks up the hall, looks about, uses and examines things, turns the flashlight on and off.
void Walk(Engine& engine, int frame) {
    // Input is set before the engine runs the frame, so a change made at a number is recorded in
    // the frame of that number. A set axis lasts until it is set again: "Vertical" is 1 from frame
    // 100 through 249. The changed-input test relies on these ranges.
    ScriptedInput& in = Input::Script();
    if (frame == 100) in.SetAxis("Vertical", 1);
    if (frame == 160) in.SetAxis("Mouse X", 2.5f);
    if (frame == 190) in.SetAxis("Mouse X", 0);
    if (frame == 200) in.Press("Run");
    if (frame == 230) in.Release("Run");
    if (frame == 250) in.SetAxis("Vertical", 0);
    if (frame == 255) in.SetAxis("Mouse Y", -1.5f);
    if (frame == 270) in.SetAxis("Mouse Y", 0);
    if (frame == 280) in.Tap("Interact");
    if (frame == 290) in.Tap("Flashlight");
    if (frame == 300) in.SetAxis("Horizontal", -1);
    if (frame == 330) in.SetAxis("Horizontal", 0);
    if (frame == 335) in.Tap("View");
    // Pressed in one frame and released in the next, so the key is down for a single frame.
    if (frame == 345) in.Key("f", true);
    if (frame == 346) in.Key("f", false);
    if (frame == 350) in.Tap("Flashlight");
    engine.Frame(kDt);
}

class ReplayTest : public ::testing::Test {
protected:
    // Preferences are shared by the whole process and count in the state hash, so values left by
    // another test would change the hashes here. They are cleared afterwards for the same reason.
    void SetUp() override { Prefs::Reset(); }
    void TearDown() override { Prefs::Reset(); }
    LogCapture log;

    // A fresh engine, as a run of the game starts: the recorded preferences and seed.
    std::unique_ptr<Engine> Fresh(const Recording& rec) {
        // Preferences and seed are set before the engine exists, so its construction and the scene
        // load that follows already run with them. Recording and replaying both start here, which
        // keeps their beginnings alike.
        UseRecordedPrefs(rec);
        Random::Seed(rec.seed);
        return std::make_unique<Engine>();
    }

    // Plays the given number of frames live and returns what was recorded. The recorder is made
    // before the scene loads but started after it, so frame 0 is the first one driven by the
    // callback.
    Recording Record(int frames, const std::function<void(Engine&, int)>& drive) {
        Recording header;
        header.seed = 1;
        header.fixedDt = kDt;
        header.scene = "Playground";
        auto e = Fresh(header);
        Recorder rec(*e, header);
        EXPECT_TRUE(e->LoadSceneNow(header.scene));
        rec.Start();
        for (int i = 0; i < frames; ++i) drive(*e, i);
        // The scripted input is shared state too; whatever the drive left held would otherwise
        // carry over into the next engine.
        Input::Script().Reset();
        return rec.Finish();
    }

    // Mirrors the steps of Record: same fresh start, player made before the scene loads, then the
    // run. It returns the result unchecked, since some tests expect a mismatch.
    ReplayResult Replay(const Recording& r) {
        auto e = Fresh(r);
        Player p(*e, r);
        EXPECT_TRUE(e->LoadSceneNow(r.scene));
        return p.Run();
    }
};

TEST_F(ReplayTest, APlaygroundRunReplaysWithTheSameHashEverySecond) {
    Recording r = Record(384, Walk);   // six seconds
    ASSERT_EQ(r.frames.size(), 384u);
    ASSERT_EQ(r.hashes.size(), 6u);
    EXPECT_NE(r.hashes[1].value, r.hashes[4].value) << "the run does something";

    // Through the file, as the game writes and reads it.
    std::string path = ::testing::TempDir() + "/playground.rec";
    std::string error;
    ASSERT_TRUE(SaveRecording(path, r, error)) << error;
    Recording back;
    ASSERT_TRUE(LoadRecording(path, back, error)) << error;
    std::filesystem::remove(path);
    EXPECT_TRUE(Same(r, back));

    ReplayResult res = Replay(back);
    ASSERT_TRUE(res.played) << res.error;
    EXPECT_TRUE(res.matched) << "diverged at second " << res.divergedSecond;
    EXPECT_EQ(res.frames, 384u);
    ASSERT_EQ(res.hashes.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(res.hashes[i], r.hashes[i].value) << "second " << i + 1;
    EXPECT_EQ(res.finalHash, r.finalHash);
}

// Each case alters one frame of a good recording and expects the replay to stop at the end of the
// second holding that frame. Frame 170 gives 170 / 64 + 1 = second 3, so the replay ends after 192
// frames; frames 210 and 240 give second 4 and 256 frames.
TEST_F(ReplayTest, OneChangedInputIsFoundInTheSecondItChanged) {
    Recording r = Record(384, Walk);
    struct Case {
        const char* what;
        size_t frame;
        std::function<void(Recording::Frame&)> change;
    } cases[] = {
        // Walking up the hall: frame 240 is in the fourth second (frames 192 to 255).
        {"an axis", 240, [](Recording::Frame& f) { f.axes.assign(f.axes.size(), 0.0f); }},
        {"a button", 210, [](Recording::Frame& f) { f.buttons.clear(); }},   // running
        // A look a hair to the side.
        {"a look a thousandth off", 170, [&](Recording::Frame& f) {
             // The axis is found by name because its index depends on the recording. The first
             // float of its pair goes from 2.5 to 2.5025, as frame 170 lies within the turn from
             // 160 to 189.
             for (size_t i = 0; i < r.axes.size(); ++i)
                 if (r.axes[i] == "Mouse X") f.axes[2 * i] *= 1.001f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording changed = r;
        c.change(changed.frames[c.frame]);
        // Makes sure the edit took hold; if the frame had nothing to change, the replay would
        // rightly match and the failure would be misleading.
        ASSERT_FALSE(Same(changed, r));
        ReplayResult res = Replay(changed);
        ASSERT_TRUE(res.played) << res.error;
        EXPECT_FALSE(res.matched);
        EXPECT_EQ(res.divergedSecond, c.frame / 64 + 1);
        EXPECT_EQ(res.expected, r.hashes[c.frame / 64].value);
        EXPECT_NE(res.actual, res.expected);
        EXPECT_EQ(res.frames, (c.frame / 64 + 1) * 64) << "the replay stops at the second that differs";
    }
}

TEST_F(ReplayTest, ScenesLoadedBetweenFramesAreReplayedToo) {
    // Walk is shifted by 80 frames, so the player is already walking, from frame 20, when the
    // scene changes at 70. A load made before a frame runs is stored with that frame.
    Recording r = Record(200, [](Engine& e, int i) {
        if (i == 70) e.LoadSceneNow("Sandbox");
        if (i == 120) e.LoadSceneNow("Playground");
        Walk(e, i + 80);
    });
    ASSERT_EQ(r.frames[70].loads, std::vector<std::string>{"Sandbox"});
    ASSERT_EQ(r.frames[120].loads, std::vector<std::string>{"Playground"});
    ReplayResult res = Replay(r);
    ASSERT_TRUE(res.played) << res.error;
    EXPECT_TRUE(res.matched) << "diverged at second " << res.divergedSecond;
}

// When a web result arrives depends on the network and a worker thread: the recording keeps the
// result and its frame, the replay asks nothing and hands it over in the same frame.
TEST(ReplayWeb, AResultArrivesInTheRecordedFrameWithoutTheNetwork) {
    LogCapture log;
    Prefs::Reset();
    Recording rec;
    size_t arrived = 0;
    // A probe that asks for a page at its start and takes the answer as its value.
    auto Asker = [](Engine& e, const std::string& url) {
        auto* p = e.CreateObject("Asker")->AddComponent<TestProbe>();
        p->perFrame = false;
        Ref<TestProbe> self(p);
        // The answer may come many frames after the request, so the callback checks its reference
        // before touching the probe. A failed request gives -1, which differs from the 0 of no
        // answer yet and ends the waiting loop.
        p->onStart = [url, self](TestProbe&) {
            WebRequest::GetText(url, [self](const WebResponse& r) {
                if (self) self->value = r.ok() ? int(r.body.size()) : -1;
            });
        };
        return p;
    };
    {
        testutil::LocalHttpServer server;
        server.Route("ads.xml", {200, std::string(1234, 'x')});
        Recording header;
        header.fixedDt = kDt;
        Engine e;
        Recorder r(e, header);
        r.Start();
        TestProbe* p = Asker(e, server.url("ads.xml"));
        // The short sleep gives the worker thread real time to answer: up to 400 frames, at least
        // 0.8 seconds in all.
        for (int i = 0; i < 400 && p->value == 0; ++i) {
            e.Frame(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(p->value, 1234);
        // More than 64 frames, so at least one second ends after the answer came and its hash
        // covers the state that followed.
        for (int i = 0; i < 70; ++i) e.Frame(kDt);   // past a whole second
        rec = r.Finish();
    }
    for (size_t i = 0; i < rec.frames.size(); ++i)
        if (!rec.frames[i].web.empty()) arrived = i;
    ASSERT_GT(arrived, 0u);
    ASSERT_EQ(rec.frames[arrived].web.size(), 1u);
    EXPECT_EQ(rec.frames[arrived].web[0].first, 0u);

    // The server is gone: only the recording can answer.
    Engine e;
    Player play(e, rec);
    // The address differs from the recorded one, yet the recorded answer must arrive: it is
    // matched by the number of the request, here 0, and not by its URL.
    TestProbe* p = Asker(e, "http://127.0.0.1:1/ads.xml");
    ReplayResult res = play.Run();
    EXPECT_TRUE(res.matched) << "diverged at second " << res.divergedSecond;
    EXPECT_EQ(p->value, 1234);
    EXPECT_EQ(WebRequest::Pending(), 0u);
}

TEST(ReplayWeb, TheCalendarRunsFromTheRecordedStart) {
    // The pinned clock is shared by the process, so one left by an earlier test is removed first.
    WallClock::Unpin();
    Recording header;
    header.clock = 1798156800;   // 2026-12-25 00:00 UTC
    Engine e;
    {
        Recorder r(e, header);
        EXPECT_EQ(WallClock::Now(), 1798156800);
        r.Start();
        // The clock follows game time from the recorded start, however fast the frames really run,
        // and counts whole seconds: 3.125 becomes 3.
        for (int i = 0; i < 200; ++i) e.Frame(kDt);   // 3.125 s
        EXPECT_EQ(WallClock::Now(), 1798156803);
    }
    EXPECT_FALSE(WallClock::pinnedStart()) << "the system's clock again once the recorder goes";
}

TEST(StateHash, SeesEveryKindOfStateAndNothingElse) {
    Engine engine;
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B", a);
    uint64_t h0 = StateHash(engine);
    EXPECT_EQ(StateHash(engine), h0) << "hashing changes nothing";
    // Each change is undone before the next, and the hash must return to its first value, so every
    // case stands alone. Minus zero equals zero in a comparison, so that case passes only if the
    // hash looks at the bits. The preference lies outside the engine but counts as state as well.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    } cases[] = {
        {"a name", [&] { b->SetName("C"); }, [&] { b->SetName("B"); }},
        {"an active flag", [&] { b->SetActive(false); }, [&] { b->SetActive(true); }},
        {"a position by one bit", [&] { b->transform().SetLocalPosition({0, std::nextafter(0.0f, 1.0f), 0}); },
         [&] { b->transform().SetLocalPosition({0, 0, 0}); }},
        {"minus zero", [&] { b->transform().SetLocalPosition({-0.0f, 0, 0}); }, [&] { b->transform().SetLocalPosition({0, 0, 0}); }},
        {"a tag", [&] { a->SetTag("Player"); }, [&] { a->SetTag("Untagged"); }},
        {"a preference", [] { Prefs::SetInt("X", 1); }, [] { Prefs::DeleteKey("X"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_NE(StateHash(engine), h0);
        c.undo();
        EXPECT_EQ(StateHash(engine), h0);
    }
    Prefs::Reset();
}

}  // namespace
