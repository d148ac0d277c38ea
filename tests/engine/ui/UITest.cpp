/*
 * Tests the retained UI on small canvases built in code or loaded from scene text. Helpers place
 * widgets by plain rectangles, so a test can work out which point a click must hit. Input goes in
 * either at once, through UI::Click, or as scripted pointer and key states that take effect when a
 * frame runs. Results are read from the widgets, from listeners that note their calls, from a
 * probe component that scene events call by name, or from the draw list of UI::Collect.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace eng;

namespace {

// Receives configured UI events in tests.
class UiTestProbe : public Behaviour {
    ENG_CLASS(UiTestProbe, Behaviour)
public:
    // The three value receivers all append here, so the size counts their calls and the order is
    // the call order.
    std::vector<Value> got;
    int clicks = 0;
    void Got(float v) { got.push_back(Value(v)); }
    void GotIndex(int v) { got.push_back(Value(v)); }
    void GotText(std::string s) { got.push_back(Value(s)); }
    void Clicked() { ++clicks; }
};

// With anchors and pivot at zero, the position is the offset from the parent's lower left corner
// and sizeDelta is the full size. The rectangle is therefore relative to the parent, in canvas
// units: it equals screen pixels for a direct child of an unscaled canvas, while {0, 0, 200, 60}
// under a button of that size covers the button.
GameObject* Widget(Engine& e, const char* name, GameObject* parent, Rect screen) {
    GameObject* g = e.CreateObject(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0);
    rt->pivot = Vec2(0);
    rt->anchoredPosition = Vec2(screen.x, screen.y);
    rt->sizeDelta = Vec2(screen.width, screen.height);
    return g;
}

GameObject* MakeCanvas(Engine& e) {
    GameObject* c = e.CreateObject("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    return c;
}

bool Near(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.width - b.width) < 1e-3f &&
           std::abs(a.height - b.height) < 1e-3f;
}

std::string Str(const Rect& r) { return fmt::format("({}, {}, {}, {})", r.x, r.y, r.width, r.height); }

}  // namespace

ENG_REGISTER(UiTestProbe)
void UiTestProbe::Bind(ClassBuilder<UiTestProbe>& c) {
    // Scene text refers to these methods by the names given here, as in op: GotIndex, so renaming
    // one means changing the scenes below.
    c.op("Got", &UiTestProbe::Got).op("GotIndex", &UiTestProbe::GotIndex).op("GotText", &UiTestProbe::GotText).op("Clicked", &UiTestProbe::Clicked);
}

class UITest : public ::testing::Test {
protected:
    LogCapture log;
    Engine engine;
};

TEST_F(UITest, RectLayoutFromAnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;   // pixels on 1280x720, y up
    };
    // The size is the anchored span of the parent plus sizeDelta, and the pivot is the point
    // within it that sits at the anchor plus the position. Top right corner: 1280 - 10 - 200 =
    // 1070 and 720 - 10 - 40 = 670. Stretched: 1280 - 20 = 1260 wide and centred, which leaves 10
    // on either side.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 40}, {1070, 670, 200, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5, 1280, 30}},
    };
    GameObject* canvas = MakeCanvas(engine);
    for (auto& c : cases) {
        GameObject* g = engine.CreateObject(c.what, canvas);
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        EXPECT_TRUE(Near(rt->ScreenRect(), c.expected)) << c.what << ": " << Str(rt->ScreenRect());
    }
}

TEST_F(UITest, ChildrenLayOutInsideTheirParentAndTheCanvasScales) {
    GameObject* canvas = MakeCanvas(engine);
    auto* cv = canvas->GetComponent<Canvas>();
    cv->referenceResolution = Vec2(640, 360);   // the screen is twice as large: two pixels a unit
    GameObject* panel = Widget(engine, "Panel", canvas, {100, 50, 200, 100});
    GameObject* child = engine.CreateObject("Child", panel);
    auto* rt = child->AddComponent<RectTransform>();
    rt->anchorMin = Vec2(0.5f, 1);
    rt->anchorMax = Vec2(0.5f, 1);
    rt->pivot = Vec2(0.5f, 1);
    rt->sizeDelta = Vec2(50, 20);
    EXPECT_TRUE(Near(panel->GetComponent<RectTransform>()->ScreenRect(), {200, 100, 400, 200}));
    // The anchor is the middle of the panel's top edge, (400, 300) in pixels. The child is 50 x 20
    // units, so 100 x 40 pixels, and hangs from its own top middle: x is 400 - 50 = 350, y is 300
    // - 40 = 260.
    EXPECT_TRUE(Near(rt->ScreenRect(), {350, 260, 100, 40})) << Str(rt->ScreenRect());
    rt->SetScreenPosition(Vec2(640, 360));
    EXPECT_NEAR(rt->ScreenPosition().x, 640, 1e-3f);
    EXPECT_NEAR(rt->ScreenPosition().y, 360, 1e-3f);
}

TEST_F(UITest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B", a);
    GameObject* c = engine.CreateObject("C", b);
    auto* ga = a->AddComponent<CanvasGroup>();
    auto* gb = b->AddComponent<CanvasGroup>();
    ga->alpha = 0.5f;
    ga->interactable = false;
    gb->alpha = 0.5f;
    gb->blocksRaycasts = false;
    // C has no group of its own; its state comes from B and A: 0.5 * 0.5 = 0.25, and a flag stays
    // true if no group clears it.
    auto s = CanvasGroup::Effective(*c);
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
    // B now cuts off what lies above it, so A's alpha and its cleared interactable drop out.
    gb->ignoreParentGroups = true;
    s = CanvasGroup::Effective(*c);
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_TRUE(s.interactable);
    gb->SetEnabled(false);   // a switched-off group counts for nothing
    // With B off, its ignoreParentGroups has no effect either: A counts again, and blocksRaycasts,
    // which B alone had cleared, is back to true.
    s = CanvasGroup::Effective(*c);
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_FALSE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);
}

// A button under a full-screen panel drawn later (on top): the panel's group decides whether
// the press reaches the button.
TEST_F(UITest, ClickPassesAPanelThatDoesNotBlockAndStopsAtOneThatDoes) {
    struct Case {
        bool blocks, interactable, reachesButton;
    };
    // The panel stops the press when its group both blocks and is interactable; clearing either
    // lets it through. Being invisible makes no difference, since alpha 0 and a clear colour are
    // set in all three cases.
    for (Case c : {Case{false, true, true}, Case{true, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "blocks " << c.blocks << " interactable " << c.interactable);
        Engine e;
        GameObject* canvas = MakeCanvas(e);
        GameObject* button = Widget(e, "Button", canvas, {100, 100, 200, 60});
        button->AddComponent<Image>();
        int clicks = 0;
        button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        GameObject* panel = Widget(e, "Fader", canvas, {0, 0, 1280, 720});
        panel->AddComponent<Image>()->color = Color::Clear();
        auto* group = panel->AddComponent<CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = c.blocks;
        group->interactable = c.interactable;

        GameObject* taken = UI::Click(Vec2(150, 120));
        EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
        // Click returns the object that took the press, or null if the panel swallowed it, while
        // Raycast names the panel it hit.
        EXPECT_EQ(taken, c.reachesButton ? button : nullptr);
        EXPECT_EQ(UI::Raycast(Vec2(150, 120)), c.reachesButton ? button : panel);
    }
}

TEST_F(UITest, PressOnATextInsideAButtonClicksTheButtonOnceOnRelease) {
    GameObject* canvas = MakeCanvas(engine);
    GameObject* button = Widget(engine, "Play", canvas, {100, 100, 200, 60});
    int clicks = 0;
    auto* b = button->AddComponent<Button>();
    b->onClick.AddListener([&] { ++clicks; });
    // The label covers the whole button and has no Button itself, so a press that lands on the
    // text has to count for its parent.
    GameObject* label = Widget(engine, "Label", button, {0, 0, 200, 60});
    label->AddComponent<Text>()->text = "PLAY";

    Input::Script().Pointer(Vec2(120, 130));
    Input::Script().MouseButton(0, true);
    engine.Frame(0.1f);
    EXPECT_EQ(clicks, 0);
    Input::Script().MouseButton(0, false);
    engine.Frame(0.1f);
    EXPECT_EQ(clicks, 1);
    // Pressed on the button, released elsewhere: no click. Not interactable: no click.
    Input::Script().MouseButton(0, true);
    engine.Frame(0.1f);
    Input::Script().Pointer(Vec2(900, 600));
    Input::Script().MouseButton(0, false);
    engine.Frame(0.1f);
    b->interactable = false;
    UI::Click(Vec2(120, 130));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, SliderCallsItsConfiguredEventOncePerChange) {
    // The event entry names the object, component and bound method to call, which sends value
    // changes to the probe.
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
objects:
  - name: Settings
    components:
      - UiTestProbe: {}
  - name: Canvas
    components:
      - RectTransform: {}
      - Canvas: {}
    children:
      - name: Sensitivity
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [100, 100], sizeDelta: [400, 20]}
          - Slider: {minValue: 0, maxValue: 2, value: 0.25, onValueChanged: [{target: Settings, component: UiTestProbe, op: Got}]}
)", "SliderScene"));
    auto* slider = Find("Canvas/Sensitivity")->GetComponent<Slider>();
    auto* probe = Find("Settings")->GetComponent<UiTestProbe>();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->SetValue(1.5f);
    slider->SetValue(1.5f);   // no change, no call
    slider->SetValue(9);      // clamped to the maximum
    // Loading with value 0.25 and repeating 1.5 made no call, which leaves 1.5 and the 9 clamped
    // to 2.
    ASSERT_EQ(probe->got.size(), 2u);
    EXPECT_FLOAT_EQ(probe->got[0].AsFloat(), 1.5f);
    EXPECT_FLOAT_EQ(probe->got[1].AsFloat(), 2.0f);
    // The bar runs from x 100 to 500, so (200 - 100) / 400 = 0.25, and a quarter of the range 0 to
    // 2 is 0.5.
    UI::Click(Vec2(200, 110));   // a quarter along
    ASSERT_EQ(probe->got.size(), 3u);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    slider->wholeNumbers = true;
    slider->SetValue(2.9f);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);   // rounded, then clamped
}

TEST_F(UITest, DropdownOpensChoosesARowAndCallsItsEventOnce) {
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
objects:
  - name: Settings
    components:
      - UiTestProbe: {}
  - name: Canvas
    components:
      - RectTransform: {}
      - Canvas: {}
    children:
      - name: Quality
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [100, 400], sizeDelta: [200, 30]}
          - Dropdown: {options: [Low, Medium, High], value: 1, captionText: Canvas/Quality/Label,
                       onValueChanged: [{target: Settings, component: UiTestProbe, op: GotIndex}]}
        children:
          - name: Label
            components:
              - RectTransform: {}
              - Text: {}
)", "DropdownScene"));
    auto* dd = Find("Canvas/Quality")->GetComponent<Dropdown>();
    auto* caption = Find("Canvas/Quality/Label")->GetComponent<Text>();
    auto* probe = Find("Settings")->GetComponent<UiTestProbe>();
    // Nothing has changed the value yet: loading alone fills the caption with the option at index
    // 1.
    EXPECT_EQ(caption->text, "Medium");

    UI::Click(Vec2(150, 410));
    ASSERT_TRUE(dd->IsExpanded());
    // The list hangs down from y 400 in rows of 30; 315 is 85 below that, and 85 / 30 rounds down
    // to row 2.
    EXPECT_EQ(dd->ItemAt(Vec2(150, 315)), 2);   // rows below: 370..400, 340..370, 310..340
    UI::Click(Vec2(150, 315));
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text, "High");
    ASSERT_EQ(probe->got.size(), 1u);
    EXPECT_EQ(probe->got[0].i, 2);

    // Open, then press elsewhere: the list closes and nothing changes.
    UI::Click(Vec2(150, 410));
    UI::Click(Vec2(1000, 100));
    EXPECT_FALSE(dd->IsExpanded());
    dd->SetValue(7);   // clamped to the last option, which it already is
    EXPECT_EQ(probe->got.size(), 1u);
}

TEST_F(UITest, ToggleFlipsOnClickAndShowsItsMark) {
    GameObject* canvas = MakeCanvas(engine);
    GameObject* t = Widget(engine, "VSyncToogle", canvas, {10, 10, 40, 40});
    GameObject* mark = Widget(engine, "Check", t, {0, 0, 40, 40});
    auto* img = mark->AddComponent<Image>();
    auto* toggle = t->AddComponent<Toggle>();
    toggle->graphic = img;
    std::vector<bool> got;
    toggle->onValueChanged.AddListener([&](const Value& v) { got.push_back(v.b); });
    UI::Click(Vec2(20, 20));
    // It starts switched on, so the first click turns it off and hides the mark.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(img->enabled());
    // The mark is disabled now and the click still counts, so the toggle answers to its own
    // rectangle and does not need the image.
    UI::Click(Vec2(20, 20));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(got, (std::vector<bool>{false, true}));
}

TEST_F(UITest, InputFieldTakesTypedTextUpToItsLimitAndEndsOnReturn) {
    GameObject* canvas = MakeCanvas(engine);
    GameObject* f = Widget(engine, "Code", canvas, {10, 10, 200, 40});
    auto* field = f->AddComponent<InputField>();
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const Value& v) { ended.push_back(v.s); });
    field->SetText("123456");
    EXPECT_EQ(field->text(), "1234");

    field->SetText("");
    UI::Click(Vec2(20, 20));
    ASSERT_TRUE(field->isFocused());
    Input::Script().Type("98");
    engine.Frame(0.1f);
    Input::Script().Type("765");
    engine.Frame(0.1f);
    // 98 and 765 make five characters, and the fifth is dropped at the limit of 4.
    EXPECT_EQ(field->text(), "9876");
    Input::Script().Key(KeyCode::Backspace, true);
    engine.Frame(0.1f);
    // Backspace took one character, 9876 to 987. It is let go before Return goes down, so the next
    // frame sees Return alone.
    Input::Script().Key(KeyCode::Backspace, false);
    Input::Script().Key(KeyCode::Return, true);
    engine.Frame(0.1f);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"987"}));
}

TEST_F(UITest, CanvasesDrawInOrderWithGroupAlphaAndClampedFill) {
    GameObject* back = MakeCanvas(engine);
    GameObject* front = MakeCanvas(engine);
    front->GetComponent<Canvas>()->sortingOrder = 5;
    back->GetComponent<Canvas>()->sortingOrder = 1;
    GameObject* bar = Widget(engine, "LoadingScale", back, {0, 0, 400, 20});
    auto* img = bar->AddComponent<Image>();
    img->type = ImageType::Filled;
    img->fillAmount = 1.3f;   // progress + 0.1 can pass 1
    back->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* label = Widget(engine, "Message", front, {0, 700, 300, 20});
    label->AddComponent<Text>()->text = "IT'S LOCKED";

    auto items = UI::Collect();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, Draw2D::Kind::Image);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    // The y axis flips: 720 - 0 - 20 = 700 for the bar at the bottom, and 720 - 700 - 20 = 0 for
    // the message at the top.
    EXPECT_TRUE(Near(items[0].rect, {0, 700, 400, 20}));   // GUI space: y down
    EXPECT_EQ(items[1].kind, Draw2D::Kind::Text);
    EXPECT_EQ(items[1].text, "IT'S LOCKED");
    EXPECT_TRUE(Near(items[1].rect, {0, 0, 300, 20}));
}

TEST_F(UITest, ConsoleClicksTheUI) {
    GameObject* canvas = MakeCanvas(engine);
    int clicks = 0;
    Widget(engine, "Resume", canvas, {600, 300, 80, 40})->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Console console(engine);
    console.output = [](const std::string&) {};
    EXPECT_TRUE(console.Execute("click 610 310"));
    // No widget lies at this point, but the command is well formed and returns true; a word in
    // place of the numbers returns false.
    EXPECT_TRUE(console.Execute("click 10 10"));
    EXPECT_FALSE(console.Execute("click here"));
    EXPECT_EQ(clicks, 1);
}
