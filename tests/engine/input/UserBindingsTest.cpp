// The player's own bindings: written in the shipped format, read back at the next start over
// the shipped ones, a damaged file reported and the shipped bindings used; rebinding with a
// clash refused or swapped; the look settings over the bindings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

// As the game runs: with the player's state (preferences, bindings) from the data folder.
const EngineOptions kGame{.headless = true, .loadPrefs = true};

// Gives each test an empty data folder of its own in place of the player's. The process id and
// test name in the path keep test processes running side by side out of each other's files.
struct UserBindings : ::testing::Test {
    std::string dir, saved;
    void SetUp() override {
        saved = Files::PersistentDataDir();
        dir = (std::filesystem::temp_directory_path() /
               ("clownhouse_bindings_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        // A folder left by an interrupted run could hold a bindings.yaml, which would then be read
        // as the player's.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Files::SetPersistentDataDir(dir);
    }
    void TearDown() override {
        // The setting is put back first, so it does not point at a folder that is being deleted.
        Files::SetPersistentDataDir(saved);
        std::filesystem::remove_all(dir);
    }
    // Loads a new copy on every call, so callers may change the result freely. It uses EXPECT
    // because GoogleTest's ASSERT macros need a function returning void.
    static InputBindings Shipped() {
        InputBindings b;
        std::string error;
        EXPECT_TRUE(InputBindings::LoadDefault(b, error)) << error;
        return b;
    }
    // The button must exist in b: FindButton returns null for an unknown name, and the result is
    // dereferenced directly.
    static std::vector<KeyCode> Keys(const InputBindings& b, const char* button) { return b.FindButton(button)->keys; }
};

TEST_F(UserBindings, TheWrittenFileReadsBackAsTheSameBindings) {
    InputBindings shipped = Shipped();
    const std::string text = shipped.Serialize();
    InputBindings back;
    std::string error;
    ASSERT_TRUE(InputBindings::Parse(text, "bindings.yaml", back, error)) << error << "\n" << text;
    // Writing the parsed set again must give the same text. That alone would not notice a field
    // Serialize leaves out, since it would be missing both times, hence the field by field
    // comparison below.
    EXPECT_EQ(back.Serialize(), text);
    // Stops the test here on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(back.buttons.size(), shipped.buttons.size());
    for (size_t i = 0; i < shipped.buttons.size(); ++i) {
        EXPECT_EQ(back.buttons[i].name, shipped.buttons[i].name);
        EXPECT_EQ(back.buttons[i].keys, shipped.buttons[i].keys) << shipped.buttons[i].name;
        EXPECT_EQ(back.buttons[i].pad, shipped.buttons[i].pad) << shipped.buttons[i].name;
        EXPECT_EQ(back.buttons[i].padAxes, shipped.buttons[i].padAxes) << shipped.buttons[i].name;
    }
    ASSERT_EQ(back.axes.size(), shipped.axes.size());
    EXPECT_EQ(back.FindAxis("Horizontal")->sources[0].positive, shipped.FindAxis("Horizontal")->sources[0].positive);
    EXPECT_FLOAT_EQ(back.FindAxis("Mouse X")->sources[1].dead, 0.19f);
    EXPECT_EQ(back.touch.lookY, "Mouse Y");

    // Keys that YAML reads as something else stay keys; a mouse button bound first stays first.
    InputBindings odd = shipped;
    // Bracket, backslash and quote have a meaning of their own in YAML. Five keys go in and five
    // must come back, so none may be dropped or split.
    odd.buttons[0].keys = {MouseKey(1), KeyCode::Backslash, KeyCode::LeftBracket, KeyCode::Alpha1, KeyCode::Quote};
    ASSERT_TRUE(InputBindings::Parse(odd.Serialize(), "bindings.yaml", back, error)) << error << "\n" << odd.Serialize();
    EXPECT_EQ(back.buttons[0].keys.front(), MouseKey(1));
    EXPECT_EQ(back.buttons[0].keys.size(), 5u);
}

TEST_F(UserBindings, ARebindingIsStoredAndReadBackAtTheNextStart) {
    {
        Engine engine;
        // A copy: Rebind changes only b, SaveUser writes it to the data folder and SetBindings
        // makes it current. The inner scope ends this engine before the second one starts.
        InputBindings b = Input::System()->bindings();
        ASSERT_EQ(Rebind(b, {"Interact", 0}, {Control::Kind::Key, KeyCode::G}, false).result, Rebinding::Result::Bound);
        std::string error;
        ASSERT_TRUE(b.SaveUser(error)) << error;
        Input::System()->SetBindings(b);
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/bindings.yaml"));
    // Captured from before the engine starts, since the message about the player's file is logged
    // during construction.
    LogCapture log;
    Engine engine(kGame);   // a restart
    EXPECT_EQ(Keys(Input::System()->bindings(), "Interact"), std::vector<KeyCode>{KeyCode::G});
    EXPECT_EQ(Keys(Input::System()->bindings(), "View"), std::vector<KeyCode>{KeyCode::F}) << "the rest as shipped";
    EXPECT_TRUE(log.Contains("Input bindings: the player's from"));
    Input::System()->script().Key(KeyCode::G, true);
    engine.RunFrames(1, 0.02f);
    EXPECT_TRUE(Input::GetButtonDown("Interact"));
    // G goes up and E goes down before the same frame. If E were still bound, "Interact" would be
    // held on this frame.
    Input::System()->script().Key(KeyCode::G, false);
    Input::System()->script().Key(KeyCode::E, true);
    engine.RunFrames(1, 0.02f);
    EXPECT_FALSE(Input::GetButton("Interact")) << "the old key no longer uses";
}

TEST_F(UserBindings, AnEngineThatKeepsNoPlayerStateRunsOnTheShippedBindings) {
    std::ofstream(dir + "/bindings.yaml") << "buttons:\n  Interact: {keys: [g]}\n";
    // Default options do not load the player's state, so the file must be neither applied nor
    // moved: "Interact" stays on E rather than G.
    Engine engine;   // as the in-process tests run
    EXPECT_EQ(Keys(Input::System()->bindings(), "Interact"), std::vector<KeyCode>{KeyCode::E});
    EXPECT_TRUE(std::filesystem::exists(dir + "/bindings.yaml"));
}

TEST_F(UserBindings, ADamagedFileIsReportedAndTheShippedBindingsUsed) {
    // Three kinds of damage: broken YAML, valid YAML with an unknown key name, and control
    // characters followed by broken syntax.
    for (const char* text : {"buttons: [oops\n", "buttons:\n  Interact: {keys: [nokey]}\n", "\x01\x02garbage: {{{\n"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the engine reads it.
        std::ofstream(dir + "/bindings.yaml") << text;
        LogCapture log;
        Engine engine(kGame);
        EXPECT_TRUE(log.Contains("Input bindings: ")) << log.Dump();
        EXPECT_TRUE(log.Contains("the shipped bindings are used"));
        EXPECT_TRUE(log.Contains("bindings.yaml:")) << "the line at fault is named";
        // Comparing the whole serialized set rules out a mix in which the readable part of the
        // damaged file was kept.
        EXPECT_EQ(Input::System()->bindings().Serialize(), Shipped().Serialize());
        EXPECT_FALSE(std::filesystem::exists(dir + "/bindings.yaml"));
        EXPECT_TRUE(std::filesystem::exists(dir + "/bindings.yaml.corrupt")) << "kept aside, not lost";
        // Removed so that the next round cannot pass on the file set aside in this one.
        std::filesystem::remove(dir + "/bindings.yaml.corrupt");
    }
}

TEST_F(UserBindings, AnOlderFileKeepsTheBindingsItDoesNotName) {
    // The file names one shipped button and one unknown button, and has no axes. "Interact" takes
    // the player's key, "Teleport" is dropped with a log entry, and everything else comes from the
    // shipped set.
    std::ofstream(dir + "/bindings.yaml") << "buttons:\n  Interact: {keys: [g]}\n  Teleport: {keys: [t]}\n";
    LogCapture log;
    Engine engine(kGame);
    const InputBindings& b = Input::System()->bindings();
    EXPECT_EQ(Keys(b, "Interact"), std::vector<KeyCode>{KeyCode::G});
    EXPECT_EQ(Keys(b, "Flashlight"), std::vector<KeyCode>{KeyCode::L});
    EXPECT_EQ(b.FindButton("Teleport"), nullptr);
    EXPECT_TRUE(log.Contains("Teleport"));
    EXPECT_EQ(b.axes.size(), Shipped().axes.size());
}

// Runs Rebind on a fresh shipped set per case and checks both ends of the exchange. For example,
// "Interact" holds E and "View" holds F: asking for F on "Interact" is refused without swap and
// changes nothing, while with swap "View" receives E.
TEST_F(UserBindings, AClashIsRefusedOrSwapped) {
    struct Case {
        BindingSlot slot;
        Control c;
        bool swap;
        Rebinding::Result want;
        // The slot that already had the control; compared only for Refused and Swapped, so the
        // other cases leave it empty.
        BindingSlot other;
    };
    const Control F{Control::Kind::Key, KeyCode::F}, W{Control::Kind::Key, KeyCode::W}, E{Control::Kind::Key, KeyCode::E},
        padY{Control::Kind::Pad, KeyCode::None, GamepadButton::Y}, none{};
    // Slot 1 of "Vertical" holds W, as the third case shows. It takes a key but rejects a gamepad
    // button, and an empty control is rejected too.
    const Case cases[] = {
        {{"Interact", 0}, F, false, Rebinding::Result::Refused, {"View", 0}},
        {{"Interact", 0}, F, true, Rebinding::Result::Swapped, {"View", 0}},
        {{"Jump", 0}, W, true, Rebinding::Result::Swapped, {"Vertical", 1}},
        {{"Vertical", 1}, F, true, Rebinding::Result::Swapped, {"View", 0}},
        {{"Interact", 0}, padY, true, Rebinding::Result::Swapped, {"View", 0}},
        {{"Interact", 0}, E, true, Rebinding::Result::Unchanged, {}},
        {{"NoSuchButton", 0}, E, true, Rebinding::Result::Invalid, {}},
        {{"Vertical", 1}, padY, true, Rebinding::Result::Invalid, {}},
        {{"Interact", 0}, none, true, Rebinding::Result::Invalid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot.name + " " + c.c.Name() + (c.swap ? " swap" : " refuse"));
        InputBindings b = Shipped();
        const InputBindings before = b;
        Rebinding r = Rebind(b, c.slot, c.c, c.swap);
        EXPECT_EQ(r.result, c.want);
        if (c.want == Rebinding::Result::Refused || c.want == Rebinding::Result::Swapped) EXPECT_EQ(r.other, c.other);
        // Refused, Unchanged and Invalid must all leave the set exactly as it was, so the checks
        // for a completed change are skipped.
        if (c.want != Rebinding::Result::Bound && c.want != Rebinding::Result::Swapped) {
            EXPECT_EQ(b.Serialize(), before.Serialize()) << "nothing changes";
            continue;
        }
        // The slot has the control; the other has what the slot had, and nobody has it twice.
        EXPECT_EQ(SlotControl(b, c.slot, c.c.kind), c.c);
        // The lookup is by kind because a slot can hold a key and a gamepad button side by side;
        // only the side being rebound changes hands.
        EXPECT_EQ(SlotControl(b, c.other, c.c.kind), r.previous);
        EXPECT_FALSE(SlotUsing(b, c.c, c.slot).has_value());
    }
    // A free key is simply bound.
    InputBindings b = Shipped();
    EXPECT_EQ(Rebind(b, {"Interact", 0}, {Control::Kind::Key, KeyCode::G}, false).result, Rebinding::Result::Bound);
    EXPECT_EQ(Keys(b, "Interact"), std::vector<KeyCode>{KeyCode::G});
    EXPECT_EQ(b.FindButton("Interact")->pad, std::vector<GamepadButton>{GamepadButton::X}) << "the gamepad side stays";
}

TEST_F(UserBindings, LookSettingsScaleEachDeviceAndInvert) {
    Engine engine;
    InputSystem* in = Input::System();
    // Feeds one frame of mouse movement and stick position and returns the resulting look axis.
    // Both are pushed on every call, so a call states its whole input.
    auto lookY = [&](Vec2 mouse, float stick) {
        in->PushPointerDelta(mouse);
        in->PushGamepadAxis(GamepadAxis::RightY, stick);
        engine.RunFrames(1, 0.02f);
        return in->GetAxis("Mouse Y");
    };
    const float plain = lookY({0, 10}, 0);
    EXPECT_NEAR(plain, 1.0f, 1e-4);   // 10 pixels at the shipped 0.1
    // The fields are the mouse factor, the stick factor and the inversion. 10 pixels * 0.1 * 2.5
    // gives 2.5.
    in->SetLookTuning({2.5f, 1, false});
    EXPECT_NEAR(lookY({0, 10}, 0), 2.5f, 1e-4);
    in->SetLookTuning({1, 0.5f, true});
    EXPECT_NEAR(lookY({0, 10}, 0), -1.0f, 1e-4) << "inverted";
    // The dead zone of 0.19 is cut off and the rest stretched back to the full range: 0.41 / 0.81
    // is about 0.506, halved by the stick factor and inverted to about -0.253.
    EXPECT_NEAR(lookY({0, 0}, 0.6f), -(0.6f - 0.19f) / (1 - 0.19f) * 0.5f, 1e-4);
    // The stick is centred again so that only the mouse acts in the last frame. Inversion is still
    // on, yet 10 pixels sideways give +1, and the movement axis stays at 0.
    in->PushGamepadAxis(GamepadAxis::RightY, 0);
    in->PushPointerDelta({10, 0});
    engine.RunFrames(1, 0.02f);
    EXPECT_NEAR(in->GetAxis("Mouse X"), 1.0f, 1e-4) << "side to side is never inverted";
    EXPECT_NEAR(in->GetAxis("Vertical"), 0, 1e-4);
}

}  // namespace
