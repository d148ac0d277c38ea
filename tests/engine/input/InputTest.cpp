/*
 * Drives the input layer by hand and checks what the static Input queries report frame by frame.
 * Device events go in through Input::Script(), Input::System() or the console, the next
 * Engine::Frame turns them into button edges and axis values, and only then are the queries read,
 * so the push, frame, read order matters. An Engine is constructed before any event is pushed.
 * Touch controls sit on a full-screen canvas, so a touch anywhere lands on them. The last tests
 * turn to loading bindings: the shipped file, the built-in fallback and rejected texts.
 * Preferences and the content folder are shared by the whole process, so they are put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/console/Console.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/input/TouchLookPad.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {

// Frame length in seconds. An axis easing at 3 units a second moves 0.3 per frame, which the
// expected values below rely on.
constexpr float kDt = 0.1f;

// The three answers about a button in one frame, compared together so that a mismatch shows the
// whole state rather than one flag.
struct Edges {
    bool down, held, up;
    bool operator==(const Edges&) const = default;
};

Edges Read(const char* button) { return {Input::GetButtonDown(button), Input::GetButton(button), Input::GetButtonUp(button)}; }

// GoogleTest finds this through the namespace of Edges and prints it on a failed comparison;
// without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << "{down " << e.down << ", held " << e.held << ", up " << e.up << "}";
}

// A canvas filling the screen with one child carrying the control T, also filling it.
template <class T>
T* FullScreenControl(Engine& engine) {
    // The control is a child of the canvas object, and Fill() stretches its rectangle over the
    // parent, so tests can pick touch positions freely. The returned component lets a test set its
    // fields before the first frame.
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* g = engine.CreateObject("Control", canvas);
    g->AddComponent<RectTransform>()->Fill();
    return g->AddComponent<T>();
}

// Clears the stored preferences on both sides of a test: before, so that an absent
// "MouseSensitivity" really is absent, and after, so that nothing leaks into the next test. The
// log capture lives as long as the fixture, which lets a test count warnings.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Reset(); }
    void TearDown() override { Prefs::Reset(); }
    LogCapture log;
};

}  // namespace

// Held from the second to the fifth frame: pressed only on the first, released on the frame
// after the release, whatever drives the button.
TEST_F(InputTest, ButtonHeldOverFramesHasOneDownAndOneUp) {
    struct Source {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; they reach
        // the current engine through the static Input calls.
        void (*press)(bool down);
    };
    const Source sources[] = {
        {"script", [](bool d) { d ? Input::Script().Press("Interact") : Input::Script().Release("Interact"); }},
        {"key E", [](bool d) { Input::Script().Key(KeyCode::E, d); }},
        {"gamepad X", [](bool d) { Input::System()->PushGamepadButton(GamepadButton::X, d); }},
    };
    for (auto& s : sources) {
        SCOPED_TRACE(s.name);
        // A new engine for each source, so that no held state carries over from the previous one.
        Engine engine;
        engine.Frame(kDt);
        EXPECT_EQ(Read("Interact"), (Edges{false, false, false}));
        s.press(true);
        engine.Frame(kDt);
        EXPECT_EQ(Read("Interact"), (Edges{true, true, false}));
        // Down must stay false while held stays true, however long the hold lasts.
        for (int i = 0; i < 3; ++i) {
            engine.Frame(kDt);
            EXPECT_EQ(Read("Interact"), (Edges{false, true, false}));
        }
        s.press(false);
        engine.Frame(kDt);
        EXPECT_EQ(Read("Interact"), (Edges{false, false, true}));
        engine.Frame(kDt);
        EXPECT_EQ(Read("Interact"), (Edges{false, false, false}));
    }
}

TEST_F(InputTest, TapHoldsForExactlyOneFrame) {
    Engine engine;
    // Nothing releases the button here: the tap ends by itself, so up arrives on the second frame
    // without another call.
    ASSERT_TRUE(Input::Script().Tap("View"));
    engine.Frame(kDt);
    EXPECT_EQ(Read("View"), (Edges{true, true, false}));
    engine.Frame(kDt);
    EXPECT_EQ(Read("View"), (Edges{false, false, true}));
    engine.Frame(kDt);
    EXPECT_EQ(Read("View"), (Edges{false, false, false}));
}

// A key that goes down and up between two samples is not lost: it is held for one frame.
TEST_F(InputTest, KeyPressedAndReleasedBetweenFramesCountsOnce) {
    Engine engine;
    // Both events arrive before a single Frame. Sampling only the final key state would find R up
    // and miss the press altogether.
    Input::Script().Key(KeyCode::R, true);
    Input::Script().Key(KeyCode::R, false);
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKey("r"));
    EXPECT_TRUE(Input::GetButtonDown("WeaponReload"));
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    EXPECT_FALSE(Input::GetButton("WeaponReload"));
}

// Keys ease the axis toward its target at 3 units a second and back at 3; the raw axis jumps.
// Reversing snaps through 0.
TEST_F(InputTest, AxisFromKeysEasesAndSnaps) {
    Engine engine;
    Input::Script().Key(KeyCode::D, true);
    // Each frame adds 3 * 0.1 = 0.3; the fourth step would reach 1.2 and is held at 1.0.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (float e : expected) {
        engine.Frame(kDt);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), e, 1e-5f);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    }
    // Both changes fall between the same two frames. The axis stands at 1.0, snaps to 0 and then
    // takes one step toward -1, giving -0.3; without the snap it would read 0.7.
    Input::Script().Key(KeyCode::D, false);
    Input::Script().Key(KeyCode::LeftArrow, true);
    engine.Frame(kDt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // With no key held the axis falls back by 0.3 per frame, so one frame brings -0.3 to 0.
    Input::Script().Key(KeyCode::LeftArrow, false);
    engine.Frame(kDt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputTest, MouseMovementAndWheelFeedTheirAxesForOneFrame) {
    Engine engine;
    Input::Script().Pointer(Vec2(100, 100));
    engine.Frame(kDt);
    // Where the pointer was when the window first told us is no movement of the hand.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    // The pointer moves by (50, -20). At a sensitivity of 0.1 per pixel that gives 5 and -2; the
    // factor is not the frame time, although kDt has the same value. Two wheel steps give 0.2.
    Input::Script().Pointer(Vec2(150, 80));
    Input::Script().Wheel(2);
    engine.Frame(kDt);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 5.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    EXPECT_EQ(Input::mousePosition(), Vec3(150, 80, 0));
    // Nothing is pushed before this frame, so movement and wheel must fall to 0 at once instead of
    // repeating or easing out.
    engine.Frame(kDt);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, ScriptedAxisOverridesUntilHandedBack) {
    Engine engine;
    ASSERT_TRUE(Input::Script().SetAxis("Vertical", 0.5f));
    // The scripted value shows in full on the next frame. Eased like a key, the axis would have
    // reached only 0.3.
    engine.Frame(kDt);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);
    // Setting 0 also takes effect without easing; a step of 0.3 would have left 0.2.
    Input::Script().SetAxis("Vertical", 0);
    engine.Frame(kDt);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // A name that is not in the bindings is refused through the return value.
    EXPECT_FALSE(Input::Script().SetAxis("Sideways", 1));
}

TEST_F(InputTest, UnboundNamesReadNothingAndWarnOnce) {
    Engine engine;
    engine.Frame(kDt);
    // Two different queries ask for "Teleport", yet one warning is expected, so it is counted per
    // name and not per call.
    EXPECT_FALSE(Input::GetButton("Teleport"));
    EXPECT_FALSE(Input::GetButtonDown("Teleport"));
    EXPECT_EQ(Input::GetAxis("Wobble"), 0.0f);
    EXPECT_EQ(log.Count("\"Teleport\" is not bound"), 1);
    EXPECT_EQ(log.Count("\"Wobble\" is not bound"), 1);
    EXPECT_FALSE(Input::Script().Press("Teleport"));
}

// The look pad's drag, scaled by its own sensitivities, is multiplied by the stored
// "MouseSensitivity" (0.25 while absent) before it feeds the look axes. The mouse itself
// does not turn the view while it drags on the pad.
TEST_F(InputTest, LookPadScaledByStoredSensitivity) {
    // "stored" keeps an absent preference apart from a stored number; without it the default of
    // 0.25 could not be tested.
    struct Case {
        bool stored;
        float sensitivity;
    };
    for (Case c : {Case{false, 0}, Case{true, 0.5f}, Case{true, 2.0f}}) {
        Prefs::Reset();
        if (c.stored) Prefs::SetFloat("MouseSensitivity", c.sensitivity);
        float s = c.stored ? c.sensitivity : 0.25f;
        SCOPED_TRACE(s);
        Engine engine;
        auto* pad = FullScreenControl<TouchLookPad>(engine);
        pad->sensitivityX = 2;
        pad->sensitivityY = 1;
        // The press only starts the drag, so the first frame reads 0. The second position is (40,
        // 20) further on.
        Input::Script().Pointer(Vec2(100, 100));
        Input::Script().MouseButton(0, true);
        engine.Frame(kDt);
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
        Input::Script().Pointer(Vec2(140, 120));
        engine.Frame(kDt);
        // With the default 0.25 this is 40 * 2 * 0.25 = 20, and 5 for Y; with 2.0 stored it is 160
        // and 40. If the mouse also fed the axis directly, its own share would be added and the
        // check would fail.
        EXPECT_NEAR(Input::GetAxis("Mouse X"), 40 * 2 * s, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("Mouse Y"), 20 * 1 * s, 1e-4f);
        engine.Frame(kDt);   // no drag this frame
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    }
}

// A sensitivity changed between frames is used from the next drag on.
TEST_F(InputTest, LookPadPicksUpANewSensitivityNextFrame) {
    Engine engine;
    FullScreenControl<TouchLookPad>(engine);
    Prefs::SetFloat("MouseSensitivity", 1);
    Input::Script().Touch(0, Vec2(500, 300), true);
    engine.Frame(kDt);
    Input::Script().Touch(0, Vec2(510, 300), true);
    engine.Frame(kDt);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 10.0f, 1e-4f);
    // The preference changes while the finger stays down. The same 10 pixel step now gives 10 *
    // 0.1 = 1, so the value may not be remembered from the start of the drag.
    Prefs::SetFloat("MouseSensitivity", 0.1f);
    Input::Script().Touch(0, Vec2(520, 300), true);
    engine.Frame(kDt);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-4f);
}

TEST_F(InputTest, JoystickDrivesMoveAxesAndStopsOnRelease) {
    Engine engine;
    auto* stick = FullScreenControl<TouchJoystick>(engine);
    // With a radius of 100, deflection is the distance in pixels divided by 100.
    stick->radius = 100;
    // The place of the first touch becomes the centre, so moving 50 pixels to the right reads 0.5.
    Input::Script().Touch(3, Vec2(200, 200), true);
    engine.Frame(kDt);
    Input::Script().Touch(3, Vec2(250, 200), true);
    engine.Frame(kDt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.0f, 1e-5f);
    Input::Script().Touch(3, Vec2(200, 500), true);   // beyond the radius: full deflection
    engine.Frame(kDt);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5f);
    // Letting go zeroes the axis on the next frame, with no easing back as there is for keys.
    Input::Script().Touch(3, Vec2(200, 500), false);
    engine.Frame(kDt);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, TouchButtonHoldsItsVirtualButton) {
    Engine engine;
    auto* b = FullScreenControl<TouchButton>(engine);
    b->button = "Jump";
    Input::Script().Touch(0, Vec2(10, 10), true);
    engine.Frame(kDt);
    EXPECT_EQ(Read("Jump"), (Edges{true, true, false}));
    engine.Frame(kDt);
    EXPECT_EQ(Read("Jump"), (Edges{false, true, false}));
    // The touch itself is never lifted, so the release has to come from the control being switched
    // off; otherwise "Jump" would stay held.
    b->gameObject().SetActive(false);   // a control switched off lets go
    engine.Frame(kDt);
    EXPECT_EQ(Read("Jump"), (Edges{false, false, true}));
}

TEST_F(InputTest, ConsoleCommandsDriveInput) {
    Engine engine;
    Console console(engine);
    // Swallows the console's replies so they do not clutter the test output.
    console.output = [](const std::string&) {};
    EXPECT_TRUE(console.Execute("press Interact"));
    // An axis name with a space has to be quoted to count as one argument.
    EXPECT_TRUE(console.Execute("axis \"Mouse X\" 0.5"));
    EXPECT_TRUE(console.Execute("key p down"));
    engine.Frame(kDt);
    EXPECT_TRUE(Input::GetButtonDown("Interact"));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.5f);
    EXPECT_TRUE(Input::GetButtonDown("PauseMenu"));
    // Unknown names make Execute return false and add to failures(), while the successful commands
    // above leave the count alone.
    EXPECT_FALSE(console.Execute("press Teleport"));
    EXPECT_FALSE(console.Execute("key nosuchkey down"));
    EXPECT_EQ(console.failures(), 2);
}

// ---- bindings ----------------------------------------------------------------------------------

// The shipped file is the one place the layout lives (there used to be a copy in code, kept in
// step by this test); the built-in set only lets the player leave.
TEST_F(InputTest, ShippedBindingsHoldEveryButtonAndTheBuiltInSetOnlyEscape) {
    InputBindings shipped;
    std::string error;
    ASSERT_TRUE(InputBindings::LoadDefault(shipped, error)) << error;
    // Names must match the bindings file letter for letter, "Inventary" included.
    for (const char* b : {"Interact", "View", "Inventary", "PauseMenu", "WeaponShoot", "WeaponReload", "WeaponAim",
                          "DrawSlot1", "DrawSlot2", "DrawSlot3", "Flashlight", "Run", "Crouch", "Jump"})
        EXPECT_TRUE(shipped.FindButton(b)) << b;
    for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) EXPECT_TRUE(shipped.FindAxis(a)) << a;

    const InputBindings& builtin = InputBindings::Builtin();
    ASSERT_EQ(builtin.buttons.size(), 2u);
    for (const char* b : {"PauseMenu", "Cancel"}) {
        ASSERT_TRUE(builtin.FindButton(b)) << b;
        // Comparing the whole list proves that Escape is the only key, not merely one of them.
        EXPECT_EQ(builtin.FindButton(b)->keys, std::vector<KeyCode>{KeyCode::Escape}) << b;
        EXPECT_TRUE(shipped.FindButton(b)) << b;
    }
    EXPECT_TRUE(builtin.axes.empty());
}

TEST_F(InputTest, UnreadableBindingsFileSaysWhyAndLeavesOnlyEscape) {
    std::string dir = ::testing::TempDir() + "/bindings-content";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/input/bindings.yaml");   // a folder in the file's place
    // The content folder is a process-wide setting, so it is kept here and set back at the end for
    // later tests.
    std::string saved = Files::ContentDir();
    Files::SetContentDir(dir);
    InputBindings b;
    std::string error;
    EXPECT_FALSE(InputBindings::LoadDefault(b, error));
    EXPECT_NE(error.find("bindings.yaml is a folder, not a file"), std::string::npos) << error;
    // With the folder gone the path leads nowhere, which must give a different message from the
    // folder case.
    std::filesystem::remove_all(dir + "/input");
    EXPECT_FALSE(InputBindings::LoadDefault(b, error));
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
    {
        // The inner scope ends this engine before the content folder is set back.
        Engine e;   // the input layer falls back to the built-in set and says so
        EXPECT_NE(log.Dump().find("Input bindings not loaded"), std::string::npos) << log.Dump();
        Input::Script().Key(KeyCode::Escape, true);
        e.Frame(kDt);
        EXPECT_TRUE(Input::GetButtonDown("PauseMenu"));
        Input::Script().Key(KeyCode::Escape, false);
        Log::Clear();
    }
    Files::SetContentDir(saved);
    std::filesystem::remove_all(dir);
}

TEST_F(InputTest, BadBindingsAreRejectedWithTheLineAndChangeNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"buttons:\n  Jump: {keys: [space]}\n  Duck: {keys: [hyperspace]}\n", "bad.yaml:3: unknown key \"hyperspace\""},
        {"buttons:\n  Jump: {keys: [space], joystick: [1]}\n", "bad.yaml:2: button Jump has no option \"joystick\""},
        {"buttons:\n  Jump: {gamepad: [Z]}\n", "bad.yaml:2: unknown gamepad button \"Z\""},
        {"axes:\n  Horizontal:\n    - {mouse: x, keys: {positive: [d]}}\n", "bad.yaml:3: a source of axis Horizontal names exactly one"},
        {"axes:\n  Horizontal:\n    - {mouse: z}\n", "bad.yaml:3: expected x or y"},
        {"axes:\n  Horizontal: []\ntouch:\n  lookPad: {x: Look}\n", "bad.yaml:4: no axis named \"Look\""},
        {"buttons:\n  Jump: {keys: [space]}\n  Jump: {keys: [j]}\n", "bad.yaml:3: button Jump is bound twice"},
        {"buttons: [\n", "bad.yaml:"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        Engine engine;
        LogCapture cap;
        EXPECT_FALSE(Input::System()->LoadBindings(c.text, "bad.yaml"));
        EXPECT_TRUE(cap.Contains(c.error)) << cap.Dump();
        // None of the texts binds "Interact", so finding it shows that the earlier bindings stayed
        // in place.
        EXPECT_TRUE(Input::System()->HasButton("Interact"));
    }
}
