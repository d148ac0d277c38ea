/*
 * Takes level lists through the XML reader and writer and then through the static LevelList that
 * the game asks. The first half checks that a saved container reads back bit for bit and that bad
 * text is refused with a reason naming the level and the element. The second half checks what
 * LevelList keeps when a reload fails. A failed load returns nothing and puts its reason in the
 * error string, which the tests search for a telling part.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "game/menus/LevelContainer.h"
#include "game/menus/LevelList.h"
#include "tests/engine/core/TempDir.h"

using namespace eng;

namespace {

// Values that are hard on a text round trip: 0.1 has no exact float, 1e-7 needs an exponent,
// 3.4e38 lies just under the largest float, and one factor is negative.
LevelContainer Two() {
    LevelContainer c;
    c.Levels = std::vector<Level>{{Vec3(1.5f, 0, -3), 2}, {Vec3(0.1f, 1e-7f, 3.4e38f), -7}};
    return c;
}

std::string Doc(const std::string& levels) { return "<LevelContainer><Levels>" + levels + "</Levels></LevelContainer>"; }
// Takes the numbers as text, so that a test can put in what no float or int could hold, such as
// "nan" or "1,5".
std::string OneLevel(const std::string& x, const std::string& factor) {
    return Doc("<Level><StartPosition><x>" + x + "</x><y>0</y><z>0</z></StartPosition><DifficultyFactor>" + factor +
               "</DifficultyFactor></Level>");
}

TEST(LevelContainer, SavedFileReadsBackIdenticalAndReplacesTheWholeFile) {
    testutil::TempDir dir;
    const std::string path = dir / "levels.xml";
    dir.Write("levels.xml", std::string(5000, 'x'));   // a longer old file leaves no tail behind
    std::string error;
    ASSERT_TRUE(Two().Save(path, error)) << error;
    const std::string text = dir.Read("levels.xml");
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    // The closing tag has no 'x' in it, so one found from there to the end could only be left over
    // from the old file.
    EXPECT_EQ(text.find('x', text.rfind("</LevelContainer>")), std::string::npos);
    EXPECT_NE(text.find("<x>1.5</x>"), std::string::npos);
    EXPECT_NE(text.find("<z>-3</z>"), std::string::npos);
    EXPECT_NE(text.find("<y>1e-07</y>"), std::string::npos);   // exponent form for small values

    auto back = LevelContainer::Load(path, error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->Levels);
    EXPECT_EQ(*back->Levels, *Two().Levels);   // exact floats, not approximately
    // And once more: what was read writes the same text.
    EXPECT_EQ(back->ToText(error), text);
}

TEST(LevelContainer, EmptyAndAbsentLevelsStayApart) {
    std::string error;
    LevelContainer empty;
    // Makes the optional hold an empty vector. Left unset it would mean that the document has no
    // Levels element at all, which is a different state.
    empty.Levels.emplace();
    const std::string text = empty.ToText(error);
    EXPECT_NE(text.find("<Levels"), std::string::npos);
    auto back = LevelContainer::LoadFromText(text, error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->Levels);
    EXPECT_TRUE(back->Levels->empty());

    auto none = LevelContainer::LoadFromText("<LevelContainer/>", error);
    ASSERT_TRUE(none) << error;
    EXPECT_FALSE(none->Levels);
}

TEST(LevelContainer, SaveRefusesNumbersThatWouldNotReadBack) {
    testutil::TempDir dir;
    dir.Write("levels.xml", "old");
    LevelContainer c;
    c.Levels = std::vector<Level>{{Vec3(0, std::numeric_limits<float>::infinity(), 0), 1}};
    std::string error;
    // The refusal has to come before the file is touched, since the old content must still be
    // there afterwards.
    EXPECT_FALSE(c.Save(dir / "levels.xml", error));
    EXPECT_NE(error.find("level 0"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("levels.xml"), "old");
}

// Every bad document is refused with a reason that points at what is wrong.
TEST(LevelContainer, BadDocumentsAreRefusedWithAReason) {
    const std::string good = OneLevel("1", "2");
    // Each text is paired with a part of the reason it must give. 1e999 is beyond a float and
    // 99999999999 beyond 2147483647, the largest 32-bit integer. The last text is nothing but
    // spaces, one byte over the limit: it must be called too large, not empty, so the size is
    // checked first.
    const struct {
        std::string text, reason;
    } cases[] = {
        {"", "empty"},
        {"  \n\t", "empty"},
        {good.substr(0, good.size() / 2), "XML error"},                       // truncated
        {"<Levels><Level/></Levels>", "root element is <Levels>"},
        {"<?xml version=\"1.0\"?><!-- nothing -->", "No document element"},
        {"<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]>" + OneLevel("&lol2;", "1"),
         "document type"},
        {OneLevel("1e999", "1"), "level 0: <x> is not a finite number"},
        {OneLevel("nan", "1"), "not a finite number"},
        {OneLevel("1,5", "1"), "not a finite number"},
        {OneLevel("", "1"), "not a finite number"},
        {OneLevel("1", "99999999999"), "level 0: <DifficultyFactor> is not a 32-bit integer"},
        {OneLevel("1", "2.5"), "not a 32-bit integer"},
        {Doc("<Level><DifficultyFactor>1</DifficultyFactor></Level>"), "level 0 has no <StartPosition>"},
        {Doc("<Level><StartPosition><x>1</x><z>0</z></StartPosition><DifficultyFactor>1</DifficultyFactor></Level>"),
         "level 0 has no <y>"},
        {Doc("<Level><StartPosition><x>1</x><y>0</y><z>0</z></StartPosition></Level>"), "has no <DifficultyFactor>"},
        {std::string(LevelContainer::kMaxBytes + 1, ' '), "larger than"},
    };
    for (auto& c : cases) {
        // Fresh for each case, so a reason left from the one before cannot pass for this one.
        std::string error;
        auto r = LevelContainer::LoadFromText(c.text, error);
        EXPECT_FALSE(r) << c.text.substr(0, 80);
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got \"" << error << "\" for " << c.text.substr(0, 80);
    }
    // The second level is named when it is the bad one.
    std::string error, lvl = "<Level><StartPosition><x>1</x><y>0</y><z>0</z></StartPosition><DifficultyFactor>1</DifficultyFactor></Level>";
    // Levels are counted from 0: a good one followed by an empty one must give "level 1".
    EXPECT_FALSE(LevelContainer::LoadFromText(Doc(lvl + "<Level/>"), error));
    EXPECT_NE(error.find("level 1"), std::string::npos) << error;
}

TEST(LevelContainer, TooManyLevelsAreRefused) {
    std::string lvl = "<Level><StartPosition><x>1</x><y>0</y><z>0</z></StartPosition><DifficultyFactor>1</DifficultyFactor></Level>";
    std::string many;
    // Runs up to and including kMaxLevels, which makes one level too many. The whole text has to
    // stay within kMaxBytes, or the refusal would speak of size instead.
    for (size_t i = 0; i <= LevelContainer::kMaxLevels; ++i) many += lvl;
    std::string error;
    EXPECT_FALSE(LevelContainer::LoadFromText(Doc(many), error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
}

TEST(LevelContainer, MissingFileSaysSo) {
    testutil::TempDir dir;
    std::string error;
    EXPECT_FALSE(LevelContainer::Load(dir / "nothing.xml", error));
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
}

struct Levels : ::testing::Test {
    LogCapture log;
    // The list is static. Resetting it before and after keeps one test's levels from the next and
    // makes the next Count read the shipped file anew.
    void SetUp() override { LevelList::Reset(); }
    void TearDown() override { LevelList::Reset(); }
};

TEST_F(Levels, TheShippedFileHasTenLevelsStartingInTheHall) {
    ASSERT_EQ(LevelList::Count(), 10) << log.Dump();
    EXPECT_EQ(LevelList::At(0)->StartPosition, Vec3(0, 1, -0.9f));
    EXPECT_EQ(LevelList::At(0)->DifficultyFactor, 1);
    EXPECT_EQ(LevelList::At(9)->DifficultyFactor, 10);
    EXPECT_EQ(LevelList::At(10), nullptr);
    EXPECT_EQ(LevelList::At(-1), nullptr);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(Levels, ABadReloadKeepsEveryLevelOfTheLastGoodList) {
    ASSERT_EQ(LevelList::Count(), 10);
    testutil::TempDir dir;
    // Empty, cut off, out of range and with a document type. 1e40 would fit a double, but is above
    // the largest float, about 3.4e38.
    const std::string bad[] = {"", "<LevelContainer><Levels><Level>", OneLevel("1e40", "3"),
                               "<!DOCTYPE x [<!ENTITY a \"b\">]><LevelContainer/>"};
    for (auto& text : bad) {
        dir.Write("levels.xml", text);
        EXPECT_FALSE(LevelList::Reload(dir / "levels.xml"));
        EXPECT_EQ(LevelList::Count(), 10);
        EXPECT_EQ(LevelList::At(9)->DifficultyFactor, 10);
    }
    EXPECT_EQ(log.Count("Levels not read, 10 kept"), 4) << log.Dump();
    // A good reload replaces the list instead of adding to it: ten levels become one.
    EXPECT_TRUE(LevelList::ReloadFromText(OneLevel("4", "7")));
    ASSERT_EQ(LevelList::Count(), 1);
    EXPECT_EQ(LevelList::At(0)->StartPosition.x, 4);
}

TEST_F(Levels, ABrokenShippedFileLeavesNoLevelsAndSaysWhy) {
    testutil::TempDir dir;
    dir.Write("levels.xml", "<LevelContainer><Levels>");
    // Must be in place before Count, which does the first read after the reset. Declared after
    // dir, it also ends before the temporary directory does.
    testutil::ContentDirSwap swap(dir.path());
    EXPECT_EQ(LevelList::Count(), 0);
    EXPECT_TRUE(log.Contains("Levels not read, 0 kept")) << log.Dump();
}

}  // namespace
