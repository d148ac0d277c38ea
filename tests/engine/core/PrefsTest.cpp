/*
 * Exercises the preferences store through its file: setters change typed values in memory, Save,
 * an engine frame or the end of a bound engine writes them to prefs.xml, and LoadDefault or Parse
 * brings them back. The store and the data folder are shared by the whole process, so the fixture
 * points the folder at a temporary directory and resets the store before and after its tests. A
 * file that cannot be read is moved to a backup name that is still free, one error is logged and
 * the store is left empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "tests/engine/core/TempDir.h"

using namespace eng;

namespace {
struct PrefsStore : ::testing::Test {
    LogCapture log;
    testutil::TempDir dir;
    void SetUp() override {
        // A fatal failure here leaves SetUp before the data folder is set, and the test body is
        // then skipped, so no test runs against another folder.
        ASSERT_FALSE(dir.path().empty());
        Files::SetPersistentDataDir(dir.path());
        Prefs::Reset();
    }
    void TearDown() override { Prefs::Reset(); }
    // A name before :: is looked up without regard to functions, so Files::SetPersistentDataDir
    // above still finds the one in eng despite this method. The names are sorted because directory
    // iteration has no fixed order.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};
}  // namespace

TEST_F(PrefsStore, AbsentKeysReadZeroAndKeysAreCaseSensitive) {
    EXPECT_EQ(Prefs::GetInt("Missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("Missing"), 0.0f);
    EXPECT_EQ(Prefs::GetString("Missing"), "");
    EXPECT_EQ(Prefs::GetInt("Missing", 7), 7);
    Prefs::SetInt("SelectedLevel", 3);
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 3);
    EXPECT_EQ(Prefs::GetInt("selectedlevel"), 0);
    EXPECT_FALSE(Prefs::HasKey("SELECTEDLEVEL"));
    // A key of another kind reads as absent for this kind.
    EXPECT_EQ(Prefs::GetFloat("SelectedLevel"), 0.0f);
    EXPECT_EQ(Prefs::GetString("SelectedLevel"), "");
    Prefs::SetString("SelectedLevel", "three");   // the latest kind wins
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 0);
    EXPECT_EQ(Prefs::GetString("SelectedLevel"), "three");
    Prefs::DeleteKey("SelectedLevel");
    EXPECT_FALSE(Prefs::HasKey("SelectedLevel"));
}

TEST_F(PrefsStore, ValuesRoundTripThroughTheFile) {
    ASSERT_TRUE(Prefs::LoadDefault());
    const int32_t ints[] = {0, -1, 42, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    // Values such as 0.1f have no exact short decimal form, so the text needs enough digits, nine
    // at most, to give back the same float; the comparison of the whole store below is exact.
    const float floats[] = {0.1f, -3.5e-8f, 1e30f, 0.333333343f, std::numeric_limits<float>::infinity()};
    // These strings contain characters that XML treats specially. Attribute normalization would
    // turn a raw newline or tab into a space, so both have to be written as character references
    // to survive.
    const std::string strings[] = {"", "plain", "quote \" apostrophe ' <tag> & amp;", "café, 道化師", "two\nlines",
                                   "  padded\t", "]]> --> <!--"};
    for (size_t i = 0; i < std::size(ints); ++i) Prefs::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) Prefs::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i) Prefs::SetString("string" + std::to_string(i), strings[i]);
    Prefs::SetInt("Key with spaces & <marks>", 5);
    EXPECT_TRUE(Prefs::Dirty());
    auto before = Prefs::All();

    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::Dirty());
    EXPECT_EQ(Files(), std::vector<std::string>{"prefs.xml"});   // written atomically: no temporary left
    Prefs::Reset();
    EXPECT_TRUE(Prefs::All().empty());
    ASSERT_TRUE(Prefs::LoadDefault());
    EXPECT_EQ(Prefs::All(), before);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(Prefs::GetString("string" + std::to_string(i)), strings[i]) << i;
    EXPECT_EQ(Prefs::GetInt("Key with spaces & <marks>"), 5);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(PrefsStore, WrittenAtTheEndOfAFrameWhenChanged) {
    Engine engine;
    ASSERT_TRUE(Prefs::LoadDefault());
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(dir.Has("prefs.xml"));   // nothing changed
    Prefs::SetFloat("LookSensitivity", 2.5f);
    engine.Frame(1 / 60.f);
    ASSERT_TRUE(dir.Has("prefs.xml"));
    std::map<std::string, Prefs::Entry> parsed;
    std::string error;
    ASSERT_TRUE(Prefs::Parse(dir.Read("prefs.xml"), parsed, error)) << error;
    EXPECT_EQ(std::get<float>(parsed.at("LookSensitivity")), 2.5f);
}

TEST_F(PrefsStore, AnEngineBoundToTheStoreReadsItAtStartAndWritesItAtExit) {
    dir.Write("prefs.xml", Prefs::Serialize({{"Coins", int32_t(12)}}));
    {
        // loadPrefs makes the engine read the store as it starts. Leaving the block destroys the
        // engine, and that is what writes the 13, so the file must be read after the brace.
        Engine engine(EngineOptions{.headless = true, .loadPrefs = true});
        EXPECT_EQ(Prefs::GetInt("Coins"), 12);
        EXPECT_EQ(Prefs::Path(), dir / "prefs.xml");
        Prefs::SetInt("Coins", 13);   // no frame runs after this
    }
    std::map<std::string, Prefs::Entry> parsed;
    std::string error;
    ASSERT_TRUE(Prefs::Parse(dir.Read("prefs.xml"), parsed, error)) << error;
    EXPECT_EQ(std::get<int32_t>(parsed.at("Coins")), 13);
}

TEST_F(PrefsStore, CorruptFileIsKeptAsideReportedAndNeverOverwritten) {
    // One bad entry makes the whole file unreadable: 12x has trailing text, and 99999999999 is
    // above the int32 maximum of 2147483647. An empty file counts as corrupt too, while a missing
    // one loads without error, as the round-trip test shows.
    const std::string corrupt[] = {
        "not xml at all",
        "",
        "<prefs><int key=\"a\" value=\"12x\"/></prefs>",
        "<prefs><float key=\"b\" value=\"\"/></prefs>",
        "<prefs><int value=\"1\"/></prefs>",
        "<prefs><bool key=\"c\" value=\"true\"/></prefs>",
        "<settings><int key=\"a\" value=\"1\"/></settings>",
        "<prefs><int key=\"a\" value=\"99999999999\"/></prefs>",
        "<prefs><string key=\"s\" value=\"unterminated",
    };
    for (const std::string& text : corrupt) {
        SCOPED_TRACE(text);
        // A backup left by the previous row would send this one to prefs.xml.corrupt1 and break
        // the checks on the name.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        // Without this, errors from earlier rows would add to the count, which has to be exactly 1
        // for each row.
        Log::Clear();
        Prefs::Reset();
        dir.Write("prefs.xml", text);

        EXPECT_FALSE(Prefs::LoadDefault());
        EXPECT_TRUE(Prefs::All().empty());
        EXPECT_EQ(log.Errors(), 1) << log.Dump();
        EXPECT_TRUE(log.Contains("prefs.xml")) << log.Dump();
        EXPECT_TRUE(log.Contains("prefs.xml.corrupt")) << log.Dump();
        ASSERT_TRUE(dir.Has("prefs.xml.corrupt"));
        EXPECT_EQ(dir.Read("prefs.xml.corrupt"), text);

        // Playing on writes a fresh store beside the backup.
        Prefs::SetInt("Coins", 10);
        // The failed load still leaves the store bound to prefs.xml, so Save needs no new path.
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(dir.Read("prefs.xml.corrupt"), text);
        Prefs::Reset();
        ASSERT_TRUE(Prefs::LoadDefault());
        EXPECT_EQ(Prefs::GetInt("Coins"), 10);
    }
}

TEST_F(PrefsStore, AnEarlierBackupIsNotReplaced) {
    dir.Write("prefs.xml", "first broken file");
    EXPECT_FALSE(Prefs::LoadDefault());
    dir.Write("prefs.xml", "second broken file");
    EXPECT_FALSE(Prefs::LoadDefault());
    EXPECT_EQ(dir.Read("prefs.xml.corrupt"), "first broken file");
    EXPECT_EQ(dir.Read("prefs.xml.corrupt1"), "second broken file");
    // The bad file was moved, not copied, so nothing is left under the original name.
    EXPECT_FALSE(dir.Has("prefs.xml"));
    EXPECT_EQ(log.Errors(), 2);
}

TEST(PrefsParse, ReadsTheThreeKindsAndRejectsOthers) {
    std::map<std::string, Prefs::Entry> out;
    std::string error;
    ASSERT_TRUE(Prefs::Parse("<?xml version=\"1.0\"?><prefs><int key=\"a\" value=\"-4\"/>"
                             "<float key=\"b\" value=\"0.5\"/><string key=\"c\" value=\"hi\"/>"
                             "<!-- comment --></prefs>",
                             out, error))
        << error;
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(std::get<int32_t>(out.at("a")), -4);
    EXPECT_EQ(std::get<float>(out.at("b")), 0.5f);
    EXPECT_EQ(std::get<std::string>(out.at("c")), "hi");
    out.clear();
    // An int entry is not rounded or cut from 1.5 but refused, and the error quotes the key so
    // that the entry can be found.
    EXPECT_FALSE(Prefs::Parse("<prefs><int key=\"a\" value=\"1.5\"/></prefs>", out, error));
    EXPECT_NE(error.find("\"a\""), std::string::npos) << error;
}
