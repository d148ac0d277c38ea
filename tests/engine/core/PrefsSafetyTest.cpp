// The preferences store never loses the last good file: two copies of the game on one data
// folder keep every key either saved last, a store the reader would refuse is not written, and
// a failed write says why once and makes the exit code non-zero.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "tests/engine/core/TempDir.h"

using namespace eng;

namespace {

struct GameRun {
    pid_t pid = -1;
    std::string out;   // standard output and error
};

// Starts the game headless on `dataDir` with `script`; with fileLimit, files it writes cannot
// grow past that many bytes (a full disk, as the program sees it).
GameRun Start(const std::string& dataDir, const std::string& script, const std::string& out, long fileLimit = 0) {
    GameRun r;
    r.out = out;
    r.pid = ::fork();
    if (r.pid == 0) {
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        if (fileLimit > 0) {
            ::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails with EFBIG instead
            rlimit lim{rlim_t(fileLimit), rlim_t(fileLimit)};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        ::execl(CLOWNHOUSE_BIN, CLOWNHOUSE_BIN, "--headless", "--fixed-dt", "0.015625", "--data-dir", dataDir.c_str(),
                "--script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return r;
}

int Wait(const GameRun& r) {
    int status = 0;
    ::waitpid(r.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct PrefsSafety : ::testing::Test {
    LogCapture log;
    testutil::TempDir dir;
    void SetUp() override { Prefs::Reset(); }
    void TearDown() override { Prefs::Reset(); }
};

}  // namespace

TEST_F(PrefsSafety, TwoCopiesOnOneDataFolderKeepEveryKeyEitherSavedLast) {
    const std::string data = dir / "data";
    constexpr int kRounds = 60;
    for (const char* who : {"A", "B"}) {
        std::ofstream s(dir / (std::string(who) + ".cmd"));
        for (int i = 0; i < kRounds; ++i)
            s << "prefs set " << who << i << " int " << i << "\nprefs set Shared string " << who << i << "\nframes 1\n";
        s << "prefs delete " << who << "0\n";
    }
    GameRun a = Start(data, dir / "A.cmd", dir / "A.out");
    GameRun b = Start(data, dir / "B.cmd", dir / "B.out");
    EXPECT_EQ(Wait(a), 0) << ReadFile(a.out);
    EXPECT_EQ(Wait(b), 0) << ReadFile(b.out);

    std::map<std::string, Prefs::Entry> stored;
    std::string error;
    ASSERT_TRUE(Prefs::Parse(ReadFile(data + "/prefs.xml"), stored, error)) << error;
    for (const char* who : {"A", "B"}) {
        EXPECT_EQ(stored.count(std::string(who) + "0"), 0u) << who << ": deleted last";
        for (int i = 1; i < kRounds; ++i) {
            auto it = stored.find(who + std::to_string(i));
            ASSERT_NE(it, stored.end()) << who << i;
            EXPECT_EQ(std::get<int32_t>(it->second), i);
        }
    }
    // The shared key holds one copy's last value.
    const std::string shared = std::get<std::string>(stored.at("Shared"));
    EXPECT_TRUE(shared == "A" + std::to_string(kRounds - 1) || shared == "B" + std::to_string(kRounds - 1)) << shared;
    for (auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path() << " left behind";
}

TEST_F(PrefsSafety, ASecondCopySaysSoWhenItStarts) {
    const std::string data = dir / "data";
    Files::SetPersistentDataDir(data);
    std::string holder;
    ASSERT_TRUE(Files::ClaimDataFolder(holder)) << holder;   // this test process plays the first copy
    { std::ofstream(dir / "quit.cmd") << "prefs set Seen int 1\nframes 1\n"; }
    GameRun second = Start(data, dir / "quit.cmd", dir / "second.out");
    EXPECT_EQ(Wait(second), 0);
    std::string out = ReadFile(second.out);
    EXPECT_NE(out.find("Another copy of the game (process " + std::to_string(::getpid()) + ") uses the data folder " + data),
              std::string::npos)
        << out;
}

TEST_F(PrefsSafety, AStoreTheReaderWouldRefuseIsNotWrittenAndTheLastGoodFileStays) {
    ASSERT_TRUE(Prefs::Load(dir / "prefs.xml"));
    Prefs::SetInt("Coins", 12);
    ASSERT_TRUE(Prefs::Save());
    const std::string good = ReadFile(dir / "prefs.xml");

    Prefs::SetString("Huge", std::string((16u << 20) + 1, 'x'));
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(ReadFile(dir / "prefs.xml"), good);
    EXPECT_EQ(log.Count("over the 16 MiB the game reads back"), 1) << log.Dump();
    Prefs::SaveIfDirty();   // the next frames wait for a change instead of trying again
    Prefs::SaveIfDirty();
    EXPECT_EQ(log.Count("Preferences not saved"), 1);
    EXPECT_EQ(Prefs::GetInt("Coins"), 12);   // the store itself is intact

    Prefs::SetString("Huge", std::string(1000, 'x'));
    Prefs::SaveIfDirty();
    EXPECT_FALSE(Prefs::Dirty());
    EXPECT_TRUE(log.Contains("Preferences saved to " + (dir / "prefs.xml") + " again"));
    Prefs::Reset();
    ASSERT_TRUE(Prefs::Load(dir / "prefs.xml"));
    EXPECT_EQ(Prefs::GetString("Huge").size(), 1000u);
    EXPECT_EQ(Prefs::GetInt("Coins"), 12);
}

TEST_F(PrefsSafety, AFailedWriteSaysWhyOnceNotEveryFrame) {
    ASSERT_TRUE(Prefs::Load(dir / "gone/prefs.xml"));   // its folder does not exist
    Engine engine;
    for (int frame = 0; frame < 5; ++frame) {
        Prefs::SetInt("Frame", frame);   // changed every frame, failing the same way
        engine.Frame(0.02f);
    }
    EXPECT_EQ(log.Count("Preferences not saved: Cannot write " + (dir / "gone/prefs.xml") + ".tmp."), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(": No such file or directory;")) << log.Dump();
    EXPECT_TRUE(Prefs::Dirty());
    EXPECT_NE(Prefs::LastProblem(), "");
}

TEST_F(PrefsSafety, TheExitCodeSaysWhenTheLastWriteFailed) {
    const std::string data = dir / "data";
    {
        std::ofstream s(dir / "fill.cmd");
        for (int i = 0; i < 20; ++i) s << "prefs set Key" << i << " string \"a value long enough to pass the limit\"\nframes 1\n";
    }
    GameRun full = Start(data, dir / "fill.cmd", dir / "full.out", 512);   // the disk is full past 512 bytes
    EXPECT_EQ(Wait(full), 3);
    std::string out = ReadFile(full.out);
    EXPECT_NE(out.find("Preferences not saved: Cannot write " + data + "/prefs.xml.tmp."), std::string::npos) << out;
    EXPECT_NE(out.find(": File too large;"), std::string::npos) << out;
    // Logged when it first failed and printed once more at exit, not once per frame.
    EXPECT_LE(Count(out, "Preferences not saved"), 3) << out;
    // What was saved before the disk filled up is still a readable store.
    std::map<std::string, Prefs::Entry> stored;
    std::string error;
    std::string text = ReadFile(data + "/prefs.xml");
    if (!text.empty()) EXPECT_TRUE(Prefs::Parse(text, stored, error)) << error;
}
