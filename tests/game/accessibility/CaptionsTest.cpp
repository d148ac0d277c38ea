// Captions of what is heard: the line, its direction and distance from the listener, how long it
// stays, and that nothing shows while the setting is off.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/services/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/accessibility/Captions.h"
#include "game/accessibility/SpokenLines.h"
#include "game/enemy/ClownMusic.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {

// Each test gets its own engine with one listener at the origin, looking along +z with +x to its
// right, so a position handed to Source reads directly as a direction and a distance in metres.
// Prefs and Localization are shared by the whole process, which is why they are reset here and not
// left to the engine's lifetime.
struct CaptionsWorld : ::testing::Test {
    Engine engine;
    GameObject* ear = nullptr;
    Captions* captions = nullptr;
    std::vector<GameObject*> lines;

    void SetUp() override {
        Prefs::Reset();
        Localization::Reset();
        ear = engine.CreateObject("Ear");
        ear->AddComponent<AudioListener>();
        GameObject* c = engine.CreateObject("Captions");
        captions = c->AddComponent<Captions>();
        // Three line objects are all the captions have to write on. Each needs a Text for the
        // words and a CanvasGroup for the fade, and starts inactive, so a test can tell a line
        // that was switched on from one never used. The fixture keeps its own list to look at the
        // objects behind the texts.
        for (int k = 0; k < 3; ++k) {
            GameObject* line = engine.CreateObject("Line" + std::to_string(k));
            line->AddComponent<CanvasGroup>();
            line->AddComponent<Text>();
            line->SetActive(false);
            captions->Lines.push_back(line);
            lines.push_back(line);
        }
        // Set after the reset, since the tests need captions on whatever the default is. The tests
        // for the switched-off setting turn it off themselves.
        PrefKeys::Captions.Set(1);
    }
    void TearDown() override { Prefs::Reset(); }

    // Makes a steady, quiet clip in memory, so no sound file is needed. Its length comes from the
    // sample count: 0.5 s at 22050 samples a second is 11025 samples. The caption serves as the
    // clip's name as well.
    static AudioClipRef Clip(const std::string& caption, float seconds) {
        auto clip = AudioClip::Create(caption, 1, 22050, std::vector<float>(size_t(22050 * seconds), 0.1f));
        clip->caption = caption;
        return AudioClipRef(caption, clip);
    }
    // A silent source at a place; nothing sounds until the test plays it, because playOnAwake is
    // off. With positioned false the spatial blend is 0, and the caption must then carry neither
    // arrow nor distance, wherever the source stands.
    AudioSource* Source(Vec3 at, bool positioned = true) {
        GameObject* g = engine.CreateObject("Sound");
        g->transform().SetPosition(at);
        auto* s = g->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = positioned ? 1.0f : 0.0f;
        s->minDistance = 3.5f;
        return s;
    }
    std::vector<std::string> Shown() const { return captions->ShownTexts(); }
};

TEST_F(CaptionsWorld, ALineSaysWhereTheSoundIsAndGoesAfterIt) {
    LogCapture log;
    AudioSource* steps = Source({5, 0, 0});   // to the listener's right, 5 m
    steps->PlayOneShot(Clip("Heavy footsteps", 0.5f));
    engine.RunFrames(1, 0.05f);
    ASSERT_EQ(Shown(), std::vector<std::string>{"Heavy footsteps, near \u2192"});
    EXPECT_TRUE(log.Contains("Caption: Heavy footsteps, near \u2192"));
    EXPECT_TRUE(lines[0]->activeSelf());
    EXPECT_EQ(lines[0]->GetComponent<Text>()->text, "Heavy footsteps, near \u2192");
    EXPECT_FALSE(lines[1]->activeSelf());

    // Turning round puts it to the left, and the line follows.
    ear->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
    // After half a turn about the vertical axis the source at +x lies on the listener's left. The
    // sound is not played again, so the text has to be worked out anew while the line is up.
    engine.RunFrames(1, 0.05f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"\u2190 Heavy footsteps, near"});

    // Shown for at least MinSeconds, then fading, then gone.
    engine.RunFrames(int(captions->MinSeconds / 0.05f), 0.05f);
    // Two frames had run before this wait, so the line is now slightly older than MinSeconds:
    // still listed, but with its alpha already on the way down.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_LT(lines[0]->GetComponent<CanvasGroup>()->alpha, 1.0f) << "fading once its sound has ended";
    // The division is cut to a whole number of frames, so two more are added to be sure that the
    // fade has run out.
    engine.RunFrames(int(captions->FadeSeconds / 0.05f) + 2, 0.05f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(lines[0]->activeSelf());
}

TEST_F(CaptionsWorld, DirectionAndDistanceFromTheListener) {
    // The listener is back to looking along +z here. The cases cover left, behind and ahead, and
    // the three distance words: 5 m is near, 14 m is far, and {1, 0, 2} is about 2.2 m off, which
    // is close. That last one is some 27 degrees off to the right and still counts as ahead, so it
    // has no arrow.
    struct Case {
        Vec3 at;
        const char* want;
    } cases[] = {
        {{-5, 0, 0}, "\u2190 Creak, near"},
        {{0, 0, -5}, "\u2193 Creak, near (behind)"},
        {{0, 0, 5}, "Creak, near"},
        {{1, 0, 2}, "Creak, close"},
        {{-14, 0, 0}, "\u2190 Creak, far"},
    };
    for (const Case& c : cases) {
        AudioSource* s = Source(c.at);
        s->PlayOneShot(Clip("Creak", 0.2f));
        engine.RunFrames(1, 0.05f);
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().back(), c.want);
        // Sixty frames of 0.05 s are 3 s, enough for the shortest showing time and the fade
        // together. Without this wait the next case would find the previous line still up.
        engine.RunFrames(60, 0.05f);   // gone before the next
        EXPECT_TRUE(Shown().empty());
    }
    // A sound without a position has neither marker nor distance.
    Source({9, 0, 0}, false)->PlayOneShot(Clip("Item picked up", 0.2f));
    // The source stands 9 m to the right, but its spatial blend is 0, so the bare caption is
    // expected.
    engine.RunFrames(1, 0.05f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Item picked up"});
}

TEST_F(CaptionsWorld, NothingWhileTheSettingIsOff) {
    PrefKeys::Captions.Set(0);
    Source({2, 0, 0})->PlayOneShot(Clip("Clown laughing", 1));
    engine.RunFrames(3, 0.05f);
    EXPECT_TRUE(Shown().empty());
    // The counter shows that no caption was taken up at all, which an empty screen alone would not
    // prove.
    EXPECT_EQ(captions->shownCount, 0);
    for (GameObject* l : lines) EXPECT_FALSE(l->activeSelf());
    // Switched off while a line shows: it goes at once.
    PrefKeys::Captions.Set(1);
    Source({2, 0, 0})->PlayOneShot(Clip("Clown laughing", 1));
    engine.RunFrames(1, 0.05f);
    EXPECT_EQ(Shown().size(), 1u);
    PrefKeys::Captions.Set(0);
    // One frame has to be enough: neither MinSeconds nor the fade holds a line once the setting is
    // off.
    engine.RunFrames(1, 0.05f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(lines[0]->activeSelf());
}

TEST_F(CaptionsWorld, AtMostThreeLinesOldestFirstAndRepeatsCarryOn) {
    // Made now but first played at the end of the test, where it stands for one pair of feet
    // taking two steps.
    AudioSource* steps = Source({0, 0, 6});
    for (const char* t : {"One", "Two", "Three"}) {
        // Each clip lasts 2 s and the next comes one frame later, so all of them are still
        // sounding when the lines run out. Unpositioned sources keep the expected texts down to
        // the bare words.
        Source({0, 0, 6}, false)->PlayOneShot(Clip(t, 2));
        engine.RunFrames(1, 0.05f);
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"One", "Two", "Three"}));
    Source({0, 0, 6}, false)->PlayOneShot(Clip("Four", 2));
    engine.RunFrames(1, 0.05f);
    // A fourth caption takes the place of One, and the others move up, so the list stays in order
    // of arrival.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Two", "Three", "Four"})) << "the oldest gives way";
    // A loop waiting out of earshot holds no line and is never what gives way.
    AudioSource* far = Source({0, 0, 400});
    far->clip = Clip("Generator running", 1);
    far->loop = true;
    far->Play();
    // The loop is playing but 400 m away. It must be remembered without taking one of the three
    // places.
    engine.RunFrames(1, 0.05f);
    for (const char* t : {"Five", "Six"}) {
        Source({0, 0, 6}, false)->PlayOneShot(Clip(t, 2));
        engine.RunFrames(1, 0.05f);
    }
    // Five pushed out Two and Six pushed out Three. Had the unheard loop held a place, one of
    // these three would be missing.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Four", "Five", "Six"}));
    far->transform().SetPosition({3, 0, 0});
    // Moving the source is enough, with no second Play. The loop joins as the newest line when it
    // is first heard, so Four, the oldest, has to go.
    engine.RunFrames(1, 0.05f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Five", "Six", "Generator running, near \u2192"})) << "heard now";
    EXPECT_EQ(lines[2]->GetComponent<Text>()->text, "Generator running, near \u2192");
    far->Stop();

    // A footstep after a footstep from the same feet carries on one line.
    auto step = Clip("Heavy footsteps", 0.3f);
    steps->PlayOneShot(step);
    // Four frames are 0.2 s, so the second step starts while the first, 0.3 s long, is still
    // sounding. The same source with the same caption must prolong its line and not open a second.
    engine.RunFrames(4, 0.05f);
    steps->PlayOneShot(step);
    engine.RunFrames(4, 0.05f);
    int count = 0;
    // Counts lines that begin with the caption, since a distance word follows it in the shown
    // text.
    for (const std::string& s : Shown()) count += s.rfind("Heavy footsteps", 0) == 0 ? 1 : 0;
    EXPECT_EQ(count, 1);
}

TEST_F(CaptionsWorld, OutOfEarshotIsNotCaptionedAndALoopWaitsUntilHeard) {
    AudioSource* far = Source({0, 0, 400});
    // Low volume and 400 m together keep it below what can be heard. A one-shot missed this way
    // shows no line.
    far->volume = 0.05f;
    far->PlayOneShot(Clip("Door creaking", 1));
    engine.RunFrames(2, 0.05f);
    EXPECT_TRUE(Shown().empty()) << "too quiet to hear here";

    AudioSource* saw = Source({0, 0, 300});
    saw->clip = Clip("Chainsaw idling", 1);
    saw->loop = true;
    saw->volume = 0.2f;
    saw->Play();
    // Unlike the one-shot above, a loop started out of earshot must not be forgotten: the next
    // step brings it close and expects its line without another Play.
    engine.RunFrames(2, 0.05f);
    EXPECT_TRUE(Shown().empty());
    saw->transform().SetPosition({-4, 0, 0});   // the clown walks up on the left
    engine.RunFrames(2, 0.05f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"\u2190 Chainsaw idling, near"});
    // Four seconds, while the clip itself is 1 s long: the line has to last as long as the loop is
    // heard, not as long as one pass of it.
    engine.RunFrames(80, 0.05f);
    EXPECT_EQ(Shown().size(), 1u) << "a loop's line stays while it is heard";
    saw->transform().SetPosition({0, 0, 300});   // it walks away...
    // The line has been up far longer than MinSeconds, so only the fade is left to wait for, with
    // 0.2 s to spare.
    engine.RunFrames(int((captions->FadeSeconds + 0.2f) / 0.05f), 0.05f);
    EXPECT_TRUE(Shown().empty());
    saw->transform().SetPosition({0, 0, -5});    // ...and comes back behind
    engine.RunFrames(2, 0.05f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"\u2193 Chainsaw idling, near (behind)"});
    saw->Stop();
    // The line that came back is only two frames old when the saw stops, so this wait has to
    // include MinSeconds as well as the fade.
    engine.RunFrames(int((captions->MinSeconds + captions->FadeSeconds + 0.2f) / 0.05f), 0.05f);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CaptionsWorld, TheScoreTellsItsChange) {
    // No clown: the score stays at explore, so nothing changes and nothing is captioned; a
    // posted line (as the score posts it) shows without a direction and goes after its time.
    GameObject* m = engine.CreateObject("Music");
    m->AddComponent<ClownMusic>();
    engine.RunFrames(3, 0.05f);
    EXPECT_TRUE(Shown().empty());
    // Posted straight to the audio system with a null source: there is no place to point at, so
    // the text must come out without arrow or distance.
    AudioSystem::Of(*captions)->PostCaption({"Chase music", nullptr, 0, 1, false});
    engine.RunFrames(1, 0.05f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Chase music"});
    // The line stays for the longer of one second and MinSeconds and then fades; three more frames
    // cover the rounding.
    engine.RunFrames(int((std::max(1.0f, captions->MinSeconds) + captions->FadeSeconds) / 0.05f) + 3, 0.05f);
    EXPECT_TRUE(Shown().empty());
}

// Runs on the real recipes and language tables, without the captions world. A new sound that
// matters to a player who cannot hear it belongs in this list, and its caption in each language.
TEST(CaptionTerms, EveryCaptionedRecipeHasItsTermInEveryLanguage) {
    Localization::Reset();
    const char* recipes[] = {"clown_step_wood", "clown_step_carpet", "clown_step_tile", "chainsaw_idle", "chainsaw_loop",
                             "chainsaw_start", "chainsaw_stop", "clown_laugh", "door_creak", "pickup_blip",
                             "death_stinger", "scare_stinger"};
    // Words that do not come from the recipes loaded below: the music's captions, the distance and
    // direction words put after a caption, and the generator's lines.
    std::vector<std::string> terms = {"Quiet music", "Tense music", "Chase music", "Grim music", "close", "near",
                                      "far", "behind", "Power restored", "Generator starting", "Generator running"};
    for (const char* r : recipes) {
        std::string error;
        auto clip = AudioClip::Load(r, error);
        // Stops the test here, because the next lines read through the clip pointer.
        ASSERT_TRUE(clip) << error;
        EXPECT_FALSE(clip->caption.empty()) << r << " carries meaning and needs a caption";
        terms.push_back(clip->caption);
    }
    // Expectations and not assertions, so one run names all the missing terms in all the
    // languages.
    for (const std::string& language : Localization::Languages()) {
        auto table = Localization::Terms(language);
        for (const std::string& t : terms)
            EXPECT_NE(std::find(table.begin(), table.end(), t), table.end()) << language << " lacks \"" << t << "\"";
    }
}

}  // namespace

namespace {

TEST_F(CaptionsWorld, ASideCharactersLinesShowOneAfterAnotherOverHisTalk) {
    GameObject* jin = engine.CreateObject("Jin");
    jin->transform().SetPosition({-3, 0, 0});
    // This local name hides the fixture's list of line objects; in this test lines means what Jin
    // says.
    auto* lines = jin->AddComponent<SpokenLines>();
    lines->Lines = {"Jin: You came for me! Thank you.", "Jin: The roof. A helicopter comes at dawn. Hurry!"};
    engine.RunFrames(1, 0.05f);
    // Six seconds of talk are shared by two lines, 3 s each. The check after a further 3.1 s
    // therefore falls in the second line. Jin stands 3 m to the left, yet speech is expected
    // without an arrow.
    lines->Speak(6);
    engine.RunFrames(1, 0.05f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Jin: You came for me! Thank you."}) << "a spoken line has no marker";
    engine.RunFrames(int(3.1f / 0.05f), 0.05f);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "Jin: The roof. A helicopter comes at dawn. Hurry!");
    engine.RunFrames(int(4.5f / 0.05f), 0.05f);
    EXPECT_TRUE(Shown().empty());
    // Both lines were spoken, each of them once.
    EXPECT_EQ(lines->spoken, 2);

    // Off: he still talks, nothing shows.
    PrefKeys::Captions.Set(0);
    lines->Speak(2);
    engine.RunFrames(3, 0.05f);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
