#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <sstream>
#include <streambuf>

#include "engine/console/Console.h"
#include "engine/core/Interrupt.h"
#include "engine/scene/Engine.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

namespace {
const char* kScene = R"(
objects:
  - name: Box
    components:
      - Spinner: {speed: 45}
)";

struct Commands : ::testing::Test {
    LogCapture log;
    Engine engine;
    Console console{engine};
    std::vector<std::string> printed;
    void SetUp() override {
        console.output = [this](const std::string& s) { printed.push_back(s); };
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "CommandTableTest"));
    }
    void TearDown() override {
        Interrupt::Clear();
        Time::timeScale = 1;
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        return console.Run(in);
    }
};

// An endless stream of one byte with no line end, as /dev/zero is.
struct Endless : std::streambuf {
    char buf[4096];
    Endless() { setg(buf, buf, buf); }
    int_type underflow() override {
        std::fill(std::begin(buf), std::end(buf), '0');
        setg(buf, buf, buf + sizeof buf);
        return traits_type::to_int_type(buf[0]);
    }
};
}  // namespace

// Counts and times out of range were undefined behaviour (a float converted to an integer out of
// its range), ran nothing silently, or ran for minutes or forever; values beyond a float's range
// were stored as infinity. Each is refused with what was expected, and nothing runs.
TEST_F(Commands, NumbersAreRangeCheckedWithAClearError) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"log -5", "log N is 0 to 100000, not -5"},
        {"log 1e30", "log N is 0 to 100000, not 1e30"},
        {"log 2.5", "log N takes a whole number from 0 to 100000, not 2.5"},
        {"run 1e7 1e-40", "run SECONDS is 0 to 86400, not 1e7"},
        {"run 10 1e-40", "run DT is 0.0001 to 1, not 1e-40"},
        {"run 1e7 0.000001", "run SECONDS is 0 to 86400, not 1e7"},
        {"run 3600 0.001", "run 3600 0.001 is 3600000 frames; one command runs at most 1000000"},
        {"run nan", "run SECONDS takes a number from 0 to 86400, not nan"},
        {"run 1e39", "run SECONDS takes a number from 0 to 86400, not 1e39"},
        {"frames 1e7", "frames N is 0 to 1000000, not 1e7"},
        {"frames -3", "frames N is 0 to 1000000, not -3"},
        {"frames 2 0", "frames DT is 0.0001 to 1, not 0"},
        {"frames 2 inf", "frames DT takes a number from 0.0001 to 1, not inf"},
        {"timescale 1e39", "timescale VALUE takes a number from 0 to 100, not 1e39"},
        {"timescale -1", "timescale VALUE is 0 to 100, not -1"},
        {"set Box:Spinner.speed 1e39", "bad number 1e39"},
        {"set Box:Spinner.speed -1e39", "bad number -1e39"},
        {"frames", "usage: frames N [DT]"},
        {"load", "usage: load SCENE"},
        {"time now", "usage: time"},
        {"bogus", "unknown command bogus (help lists the commands)"},
    };
    for (const Case& c : cases) {
        printed.clear();
        int before = console.failures();
        Run(std::string(c.line) + "\n");
        EXPECT_EQ(console.failures(), before + 1) << c.line;
        ASSERT_EQ(printed.size(), 1u) << c.line;
        EXPECT_EQ(printed[0], std::string("FAILED line 1: ") + c.error) << c.line;
    }
    EXPECT_EQ(engine.frameCount(), 0);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Run("expect Box:Spinner.speed == 45\nframes 2 0.5\nrun 1 0.25\nlog 0\ntimescale 100\n"), console.failures());
    EXPECT_EQ(engine.frameCount(), 6);
}

TEST_F(Commands, ASignalStopsARunBetweenFrames) {
    auto* stopper = engine.CreateObject("Stopper")->AddComponent<TestProbe>();
    stopper->perFrame = false;
    stopper->onUpdate = [](TestProbe&) {
        if (Time::frameCount == 3) Interrupt::Request(SIGINT);
    };
    EXPECT_EQ(Run("frames 1000000\necho never\n"), 1);
    EXPECT_EQ(engine.frameCount(), 3);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "FAILED line 1: stopped by signal 2 after 3 of 1000000 frames");
    EXPECT_TRUE(console.quitRequested());
    EXPECT_EQ(Interrupt::ExitCode(), 130);
    Interrupt::Request(SIGTERM);
    EXPECT_EQ(Interrupt::ExitCode(), 143);
}

TEST_F(Commands, AnEndlessLineIsRefusedAndEndsTheScript) {
    Endless zeros;
    std::istream in(&zeros);
    EXPECT_EQ(console.Run(in), 1);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "FAILED line 1: the line is longer than 65536 bytes; the script stops here");
    // A line just at the limit still runs.
    printed.clear();
    EXPECT_EQ(Run("echo " + std::string(Console::kMaxLine - 5, 'x') + "\n"), 1);
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].size(), Console::kMaxLine - 5);
}

// help lists the one table: the core commands and those the layers register.
TEST_F(Commands, HelpListsEveryCommandOfTheTable) {
    Run("help\n");
    std::set<std::string> listed;
    for (auto& line : printed) listed.insert(line.substr(0, line.find(' ')));
    std::set<std::string> table;
    for (const Console::Command* c : Console::Table()) table.insert(c->name);
    EXPECT_EQ(listed, table);
    for (const char* name : {"load", "frames", "run", "expect", "press", "tap", "key", "axis", "raycast", "navpath", "guiclick"})
        EXPECT_TRUE(table.count(name)) << name;
}

// The README's console block is what help prints: every command's usage line is there, and
// nothing else is. A command added to the table needs its line in README.md.
TEST_F(Commands, TheReadmeListsWhatHelpLists) {
    std::ifstream f(std::string(CLOWNHOUSE_TEST_DIR) + "/../README.md");
    ASSERT_TRUE(f);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string readme = ss.str();
    const std::string head = "<!-- console commands: the output of `help` -->\n```\n";
    size_t from = readme.find(head);
    ASSERT_NE(from, std::string::npos) << "README.md lacks the console command block";
    from += head.size();
    size_t to = readme.find("```", from);
    std::string block = readme.substr(from, to - from);
    // Each line starts with a command's usage as help shows it; the words after it may differ.
    std::vector<std::string> lines;
    for (size_t k = 0; k < block.size();) {
        size_t nl = block.find('\n', k);
        lines.push_back(block.substr(k, nl - k));
        k = nl == std::string::npos ? block.size() : nl + 1;
    }
    std::set<std::string> documented;
    for (const Console::Command* c : Console::Table()) {
        std::string usage = Console::UsageOf(*c);
        bool found = false;
        for (auto& l : lines) found = found || l == usage || l.rfind(usage + " ", 0) == 0;
        EXPECT_TRUE(found) << "README.md's console commands lack \"" << usage << "\" (run help and copy its line)";
        if (found) documented.insert(c->name);
    }
    for (auto& l : lines) {
        std::string name = l.substr(0, l.find(' '));
        EXPECT_TRUE(documented.count(name)) << "README.md lists \"" << l << "\", which help does not";
    }
}
