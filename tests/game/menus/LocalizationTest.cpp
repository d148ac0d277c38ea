/*
 * Checks the language tables in two ways: small ones written to a temporary directory, for
 * fallback, storage and refusal, and the shipped ones, for completeness. Localization and Prefs
 * are static, so the current language and the stored choice pass from one call to the next without
 * an object to hold them. That is why the fixture resets both around each test and why the order
 * of resets and loads matters. Engine scenes come in where a dropdown or visible texts have to
 * follow the language.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/services/Localization.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/menus/SetLanguageDropDownCustom.h"
#include "game/menus/TimeHalt.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct LocalizationFixture : ::testing::Test {
    LogCapture log;
    fs::path dir;
    void SetUp() override {
        Prefs::Reset();
        Localization::Reset();
        // The test's name is part of the path, so two tests of this fixture don't write into the
        // same directory.
        dir = fs::temp_directory_path() / ("clownhouse-lang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that broke off may have left, since an old table there would count as
        // one more language.
        fs::remove_all(dir);
    }
    void TearDown() override {
        Localization::Reset();
        Prefs::Reset();
        TimeHalt::ReleaseAll();
        fs::remove_all(dir);
    }
    // The stream is a temporary and closes at the end of its statement, so the file is complete
    // before anything reads it. An existing file is overwritten.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / file) << text;
    }
    // German has no QUIT on purpose, which gives the fallback something to do. Languages go by the
    // name inside the table, so "Deutsch" selects German.yaml. The reset comes last, when the
    // files are there to be read.
    void ThreeLanguages() {
        Write("English.yaml", "name: English\ncode: en\nterms:\n  PLAY: PLAY\n  QUIT: QUIT\n  Day: Day\n");
        Write("French.yaml", "name: Français\ncode: fr\nterms:\n  PLAY: JOUER\n  QUIT: QUITTER\n  Day: Jour\n");
        Write("German.yaml", "name: Deutsch\ncode: de\nterms:\n  PLAY: SPIELEN\n  Day: Tag\n");
        Localization::Reset(dir.string());
    }
};

}  // namespace

TEST_F(LocalizationFixture, AMissingTermFallsBackToEnglishAndIsLoggedOnce) {
    ThreeLanguages();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    ASSERT_TRUE(Localization::SetCurrentLanguage("Deutsch"));
    EXPECT_EQ(Localization::Translate("PLAY"), "SPIELEN");
    // Asked for twice, so that the count of 1 below shows the warning is not repeated.
    EXPECT_EQ(Localization::Translate("QUIT"), "QUIT");
    EXPECT_EQ(Localization::Translate("QUIT"), "QUIT");
    EXPECT_EQ(log.Count("\"QUIT\" has no Deutsch translation"), 1);
    EXPECT_EQ(Localization::Translate("NOT A TERM"), "NOT A TERM");
    Localization::Translate("NOT A TERM");
    EXPECT_EQ(log.Count("\"NOT A TERM\" is not a term"), 1);
    // Find does not fall back: English has QUIT, but the current language doesn't, so there is no
    // value.
    EXPECT_FALSE(Localization::Find("QUIT").has_value());
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Deutsch");
    EXPECT_EQ(Localization::CurrentLanguageCode(), "de");
}

TEST_F(LocalizationFixture, TheLanguageSurvivesARestart) {
    ThreeLanguages();
    std::string prefs = (dir / "prefs.xml").string();
    // Comes before the language is set, so that Save has this file to write to.
    Prefs::Load(prefs);
    Localization::SetCurrentLanguage("Français");
    ASSERT_TRUE(Prefs::Save());
    // Stands in for the restart: both statics forget what they hold and the file is read again.
    // Localization is reset before the preferences are loaded, so the stored language must be
    // looked up later than in Reset itself.
    Prefs::Reset();
    Localization::Reset(dir.string());
    Prefs::Load(prefs);
    EXPECT_EQ(Localization::CurrentLanguage(), "Français");
    EXPECT_EQ(Localization::Translate("Day"), "Jour");
    // A stored language whose table went away: English, with a word in the log.
    Prefs::SetString(Localization::kPrefsKey, "Gone");
    Localization::Reset(dir.string());
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_TRUE(log.Contains("the stored language \"Gone\" has no table"));
}

TEST_F(LocalizationFixture, ABrokenTableIsLeftOutAndTheOthersStay) {
    ThreeLanguages();
    // In turn: terms as a list, no code, a term given twice, an unknown key, an anchor with an
    // alias, and text that is no YAML.
    for (const char* bad : {"name: Bad\ncode: xx\nterms: [1, 2]\n", "name: Bad\nterms: {}\n", "name: Bad\ncode: xx\nterms:\n  A: a\n  A: b\n",
                            "name: Bad\ncode: xx\nextra: 1\nterms: {}\n", "a: &x 1\nb: *x\n", "[unclosed\n"}) {
        Write("Bad.yaml", bad);
        Localization::Reset(dir.string());
        EXPECT_EQ(Localization::SourceCount(), 3) << bad;
        EXPECT_TRUE(log.Contains("Bad.yaml")) << bad;
        // Emptied each round, so that a message about an earlier Bad.yaml can't satisfy the next
        // check.
        Log::Clear();
    }
}

TEST_F(LocalizationFixture, TheDropdownListsTheLanguagesAndSelectsTheCurrentOne) {
    ThreeLanguages();
    // Chosen before the scene loads, so the dropdown has to pick it up as it starts.
    Localization::SetCurrentLanguage("Français");
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
objects:
  - name: Languages
    components:
      - RectTransform: {}
      - Dropdown: {}
      - SetLanguageDropDownCustom: {}
)", "LanguageFixture"));
    auto* d = Find("Languages")->GetComponent<Dropdown>();
    // English leads and the others follow by name, not by file, which puts Français at index 2.
    EXPECT_EQ(d->options, (std::vector<std::string>{"English", "Deutsch", "Français"}));
    EXPECT_EQ(d->value(), 2);
    d->SetValue(1);
    EXPECT_EQ(Localization::CurrentLanguage(), "Deutsch");
    // Shown again, it registers its handler once: one change, one switch.
    GameObject* g = Find("Languages");
    g->SetActive(false);
    g->SetActive(true);
    d->SetValue(0);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // Taken before the -1 case below, which switches to English a second time.
    EXPECT_EQ(log.Count("Language: English"), 1);
    // A dropdown that reports -1 is set to 0 and the first language taken.
    Localization::SetCurrentLanguage("Deutsch");
    Find("Languages")->GetComponent<SetLanguageDropDownCustom>()->OnValueChanged(-1);
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

// A language switched in the menu changes every visible text at once, and the choice outlives the
// scene.
TEST_F(LocalizationFixture, SwitchingTheLanguageChangesEveryTextOfTheMenuAtOnce) {
    Localization::Reset();
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    engine.RunFrames(2, 1 / 60.f);
    // Looks the object up by path on each call, so it also works after another scene has been
    // loaded.
    auto text = [](const char* path) { return Find(path)->GetComponent<Text>()->text; };
    EXPECT_EQ(text("Canvas/Play/Label"), "PLAY");
    Localization::SetCurrentLanguage("Русский");
    engine.Frame(1 / 60.f);
    EXPECT_EQ(text("Canvas/Play/Label"), "ИГРАТЬ");
    EXPECT_EQ(text("Canvas/Quit/Label"), "ВЫХОД");
    EXPECT_EQ(text("Canvas/Subtitle"), "Пять дней. Один выход.");
    // Nothing sets the language again here: the new scene has to come up in Russian by itself.
    engine.LoadSceneNow("LevelSelection");
    engine.RunFrames(2, 1 / 60.f);
    EXPECT_EQ(text("Canvas/Heading"), "ВЫБЕРИ УРОВЕНЬ");
    EXPECT_EQ(log.Count("has no Русский translation"), 0);
}

// Every shipped table has every English term, and every translated text of the shipped scenes and
// templates is a term: a text added without its translations fails here.
TEST_F(LocalizationFixture, TheShippedTablesAreCompleteForEveryTextTheGameShows) {
    Localization::Reset();
    std::vector<std::string> english = Localization::Terms("English");
    // Guards the loops below, which would pass without checking anything if no table had been
    // read.
    ASSERT_GT(english.size(), 50u);
    std::vector<std::string> languages = Localization::Languages();
    ASSERT_GE(languages.size(), 3u);
    for (const std::string& l : languages) {
        std::vector<std::string> terms = Localization::Terms(l);
        std::set<std::string> have(terms.begin(), terms.end());
        for (const std::string& t : english) EXPECT_TRUE(have.count(t)) << l << " lacks \"" << t << "\"";
        // With no English term missing, an equal count means the same set of terms, as a table
        // with a term given twice is refused.
        EXPECT_EQ(terms.size(), english.size()) << l << " has terms English does not";
    }
    // Texts that carry a translation, titles and translated dropdown options in the content.
    const std::regex translated(R"re(- Text: \{text: ("(?:[^"\\]|\\.)*"|[^,]*),.*\n\s*- UpdateTranslationText)re");
    // Both patterns capture the text in group 1, either quoted or bare, so one loop can serve
    // them.
    const std::regex title(R"re(SceneTitle: \{title: ("(?:[^"\\]|\\.)*"|[^}]*)\})re");
    int checked = 0;
    for (const char* folder : {"scenes", "templates"})
        for (auto& f : fs::recursive_directory_iterator(Files::ContentDir() + "/" + folder)) {
            if (!f.is_regular_file()) continue;
            std::ifstream in(f.path());
            // The whole file in one string, because the pattern for texts spans a line break. It
            // must outlive the iterators, which point into it.
            std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::regex* re : {&translated, &title})
                for (auto it = std::sregex_iterator(s.begin(), s.end(), *re); it != std::sregex_iterator(); ++it) {
                    std::string t = (*it)[1].str();
                    // The capture still has its quotes: "PLAY" is six characters long, and taking
                    // four from index 1 leaves the term.
                    if (t.size() >= 2 && t.front() == '"') t = t.substr(1, t.size() - 2);
                    EXPECT_TRUE(Localization::IsTerm(t)) << f.path().filename() << ": \"" << t << "\" is not a term";
                    ++checked;
                }
        }
    // Fails if the patterns stop matching the way the content is written, which would otherwise
    // look like success.
    EXPECT_GT(checked, 40);
}
