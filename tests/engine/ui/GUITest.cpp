/*
 * Tests the immediate-mode GUI by running frames and reading back the list of draws that
 * GUI::Record returns. The fixture puts a HUD behaviour in the scene; a frame calls its OnGUI,
 * whose draws land in the record in call order, and the tests compare rectangles, colours and
 * text. Clicks and typing are scripted before a frame and take effect while it runs, so input
 * comes first, then Frame, then the checks.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {

// Draws what the weapons manager, the frame-rate overlay and the save demonstration draw.
class GuiTestHud : public Behaviour {
    ENG_CLASS(GuiTestHud, Behaviour)
public:
    float alphaHit = 0.4f;
    // Number of the frame in which the button returned true, one entry a click.
    std::vector<long> loadFrames;
    void OnGUI() override {
        GUI::color = Color(1, 1, 1, alphaHit);
        GUI::DrawTexture({float(Screen::width / 2 - 16), float(Screen::height / 2 - 16), 32, 32}, Assets::Get<Texture>("hitmarker").get());
        // GUI::color stays set for later draws, so it goes back to white before the label and the
        // button.
        GUI::color = Color::White();
        GUIStyle style;
        // Integer arithmetic drops the fraction: 720 * 2 / 100 gives 14 and 600 * 2 / 100 gives
        // 12.
        int h = Screen::height * 2 / 100;
        style.fontSize = h;
        style.textColor = Color(0, 0, 0.5f, 1);
        GUI::Label({0, 0, float(Screen::width), float(h)}, "16.7 ms (60 fps)", style);
        if (GUI::Button({10, 100, 100, 20}, "Load")) loadFrames.push_back(Time::frameCount);
    }
};

// Returns the first draw of that kind, or null. The pointer leads into rec, so it is good only
// until that vector changes.
const Draw2D* FindKind(const std::vector<Draw2D>& rec, Draw2D::Kind k) {
    for (auto& d : rec)
        if (d.kind == k) return &d;
    return nullptr;
}

class GUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Texture::Solid("hitmarker", 32, 32, Color::White());
        hud = engine.CreateObject("HUD")->AddComponent<GuiTestHud>();
    }
    LogCapture log;
    Engine engine;
    GuiTestHud* hud = nullptr;
};

}  // namespace

ENG_REGISTER(GuiTestHud)
void GuiTestHud::Bind(ClassBuilder<GuiTestHud>& c) { c.field("alphaHit", &GuiTestHud::alphaHit); }

TEST_F(GUITest, PassRecordsWhatItDrawsWithTheExpectedRectangles) {
    engine.Frame(0.1f);
    const auto& rec = GUI::Record();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].kind, Draw2D::Kind::Texture);
    // 1280 / 2 - 16 = 624 and 720 / 2 - 16 = 344.
    EXPECT_EQ(rec[0].rect, (Rect{624, 344, 32, 32}));
    EXPECT_EQ(rec[0].texture, "hitmarker");
    EXPECT_EQ(rec[0].color, Color(1, 1, 1, 0.4f));
    EXPECT_EQ(rec[1].kind, Draw2D::Kind::Label);
    EXPECT_EQ(rec[1].rect, (Rect{0, 0, 1280, 14}));
    EXPECT_EQ(rec[1].fontSize, 14);
    EXPECT_EQ(rec[1].textColor, Color(0, 0, 0.5f, 1));
    EXPECT_EQ(rec[1].text, "16.7 ms (60 fps)");
    EXPECT_EQ(rec[2].kind, Draw2D::Kind::Button);
    EXPECT_EQ(rec[2].rect, (Rect{10, 100, 100, 20}));

    // The tint does not leak into the next pass, and the record follows the screen.
    Screen::SetResolution(800, 600, false);
    hud->alphaHit = 0;
    engine.Frame(0.1f);
    EXPECT_EQ(GUI::Record()[0].rect, (Rect{384, 284, 32, 32}));
    EXPECT_EQ(GUI::Record()[0].color.a, 0.0f);
    EXPECT_EQ(GUI::Record()[1].rect.height, 12);
}

// Pressed in one frame and released in a later one, both inside: true in the release frame's
// pass only. A release outside the button is no click.
TEST_F(GUITest, ButtonIsTrueOnlyInTheClickFrame) {
    // The button's rectangle is in GUI space, but the scripted pointer takes screen coordinates,
    // hence the conversion.
    Vec2 inside = GuiToScreenPoint(Vec2(50, 110));
    Input::Script().Pointer(inside);
    Input::Script().MouseButton(0, true);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_TRUE(hud->loadFrames.empty());
    EXPECT_TRUE(FindKind(GUI::Record(), Draw2D::Kind::Button)->on);   // drawn held
    Input::Script().MouseButton(0, false);
    engine.Frame(0.1f);
    long clickFrame = Time::frameCount;
    // A further frame shows that one release does not count twice.
    engine.Frame(0.1f);
    EXPECT_EQ(hud->loadFrames, (std::vector<long>{clickFrame}));

    Input::Script().MouseButton(0, true);
    engine.Frame(0.1f);
    Input::Script().Pointer(GuiToScreenPoint(Vec2(500, 500)));
    Input::Script().MouseButton(0, false);
    engine.Frame(0.1f);
    EXPECT_EQ(hud->loadFrames.size(), 1u);

    GUI::Click(Vec2(15, 105));   // scripted
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(hud->loadFrames.size(), 2u);
}

TEST_F(GUITest, DrawingOutsideOnGUIRecordsNothingAndSaysSo) {
    engine.Frame(0.1f);
    GUI::Label({0, 0, 10, 10}, "stray");
    EXPECT_FALSE(GUI::inPass());
    // The three draws are the HUD's from the last frame; the stray label was not appended.
    EXPECT_EQ(GUI::Record().size(), 3u);
    EXPECT_TRUE(log.Contains("GUI.Label is only drawn inside OnGUI"));
}

namespace {
class GuiTestField : public Behaviour {
    ENG_CLASS(GuiTestField, Behaviour)
public:
    std::string text = "Click Here";
    // The returned text is stored and passed in again on the next pass, which is how typing builds
    // up.
    void OnGUI() override { text = GUI::TextArea({540, 50, 200, 30}, text, 14); }
};
}  // namespace

ENG_REGISTER(GuiTestField)
void GuiTestField::Bind(ClassBuilder<GuiTestField>&) {}

TEST_F(GUITest, TextAreaTakesTypingOnceClicked) {
    auto* f = engine.CreateObject("Demo")->AddComponent<GuiTestField>();
    Input::Script().Type("ignored");
    engine.Frame(0.1f);
    EXPECT_EQ(f->text, "Click Here");
    GUI::Click(Vec2(600, 60));
    // The click gets a frame to give the area the focus before anything is typed.
    engine.Frame(0.1f);
    Input::Script().Type("!!!!!!");
    engine.Frame(0.1f);
    // Ten characters are there already, so four of the six typed fit.
    EXPECT_EQ(f->text, "Click Here!!!!");   // at most 14 characters
    // The HUD draws into the same record, so the area is looked up by kind and not by index.
    const Draw2D* d = FindKind(GUI::Record(), Draw2D::Kind::TextArea);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "Click Here!!!!");
    EXPECT_TRUE(d->on);
}
