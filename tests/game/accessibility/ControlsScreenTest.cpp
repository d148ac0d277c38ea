// The controls page as a player uses it: choose a binding, press the new key, and the game
// answers to it and has stored it; a clash refused or swapped as the player chose; reset.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/ControlsScreen.h"

using namespace eng;

namespace {

// A controls page on a data directory of its own, so the player's real bindings file is neither
// read nor overwritten. The engine is held by a pointer because it may only be made once that
// directory is in place.
struct ControlsWorld : ::testing::Test {
    std::string dir, saved;
    std::unique_ptr<Engine> engine;
    ControlsScreen* screen = nullptr;
    Text* status = nullptr;

    void SetUp() override {
        saved = Files::PersistentDataDir();
        // The process id and the test's name keep runs going on side by side out of each other's
        // directory.
        dir = (std::filesystem::temp_directory_path() /
               ("clownhouse_controls_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        // Clears what a broken-off run may have left: a stored bindings file would change the
        // shipped keys these tests start from.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Files::SetPersistentDataDir(dir);
        engine = std::make_unique<Engine>();
        GameObject* page = engine->CreateObject("Controls");
        page->AddComponent<RectTransform>();
        GameObject* list = engine->CreateObject("List", page);
        list->AddComponent<RectTransform>();
        GameObject* st = engine->CreateObject("Status", page);
        st->AddComponent<RectTransform>();
        status = st->AddComponent<Text>();
        screen = page->AddComponent<ControlsScreen>();
        screen->List = list;
        screen->Status = status;
        // The list and the status text are handed over before the first frame, and the rows are
        // read only after it.
        engine->RunFrames(1, 0.02f);
    }
    void TearDown() override {
        // The order matters: the engine goes while its directory still exists, then the old path
        // returns, and the directory is deleted last.
        engine.reset();
        Files::SetPersistentDataDir(saved);
        std::filesystem::remove_all(dir);
    }
    // Down for one frame and up for the next, so the input sees a full press and the same key can
    // be pressed again straight after.
    void Press(KeyCode k) {
        Input::System()->script().Key(k, true);
        engine->RunFrames(1, 0.02f);
        Input::System()->script().Key(k, false);
        engine->RunFrames(1, 0.02f);
    }
    // A button's row has side 0, while the two halves of an axis have -1 and 1. A missing row
    // fails the test but still returns the first one, as a reference has to refer to something;
    // that needs at least one row in the list.
    const ControlsScreen::Row& RowOf(const std::string& name, int side = 0) {
        for (auto& r : screen->rows())
            if (r.slot.name == name && r.slot.side == side) return r;
        ADD_FAILURE() << "no row " << name;
        return screen->rows().front();
    }
    // The name must be that of an existing button, for the result of the search is used without a
    // check. The keys are copied, so a later rebinding does not alter them.
    std::vector<KeyCode> Keys(const char* b) { return Input::System()->bindings().FindButton(b)->keys; }
};

TEST_F(ControlsWorld, ListsEveryButtonAndAxis) {
    const InputBindings& b = Input::System()->bindings();
    for (const ButtonBinding& btn : b.buttons) EXPECT_EQ(RowOf(btn.name).slot.side, 0);
    EXPECT_TRUE(RowOf("Horizontal", -1).rebindable);
    EXPECT_TRUE(RowOf("Vertical", 1).rebindable);
    EXPECT_FALSE(RowOf("Mouse X").rebindable) << "moved by the mouse and a stick, listed all the same";
    // The label is what the player reads and differs from the binding's name: Interact is shown as
    // Use. The calls that start a capture take the name.
    EXPECT_EQ(RowOf("Interact").label, "Use");
    EXPECT_EQ(RowOf("Interact").keyText->text, "E");
    EXPECT_EQ(RowOf("Interact").padText->text, "X");
    EXPECT_EQ(RowOf("WeaponShoot").keyText->text, "LMB");
    EXPECT_EQ(RowOf("Submit").keyText->text, "RETURN, ENTER");
    // The fields of the rebindable rows are buttons that start the capture.
    int buttons = 0;
    for (Button* btn : FindObjectsOfType<Button>()) buttons += btn ? 1 : 0;
    // There must be more buttons on the page than bound actions, since the rows of the axes add
    // theirs.
    EXPECT_GT(buttons, int(b.buttons.size()));
}

TEST_F(ControlsWorld, ACapturedKeyIsBoundStoredAndUsed) {
    LogCapture log;
    screen->BeginCapture("Interact");
    EXPECT_TRUE(screen->capturing());
    // The dots show which field is waiting for a key, in place of the old one.
    EXPECT_EQ(RowOf("Interact").keyText->text, "...");
    Press(KeyCode::G);
    EXPECT_FALSE(screen->capturing());
    EXPECT_EQ(Keys("Interact"), std::vector<KeyCode>{KeyCode::G});
    EXPECT_TRUE(log.Contains("Controls: Interact is now g"));
    EXPECT_EQ(RowOf("Interact").keyText->text, "G");
    EXPECT_TRUE(std::filesystem::exists(dir + "/bindings.yaml"));
    // Held down for one frame and not sent through Press, because GetButtonDown is true only in
    // the frame of the press and Press runs another one after it.
    Input::System()->script().Key(KeyCode::G, true);
    engine->RunFrames(1, 0.02f);
    EXPECT_TRUE(Input::GetButtonDown("Interact"));
    Input::System()->script().Key(KeyCode::G, false);

    // A mouse button and a gamepad button bind too; Escape gives up.
    screen->BeginCapture("Flashlight");
    Press(MouseKey(2));
    // Mouse buttons have key codes too, so they go into the same list as the keyboard's keys.
    EXPECT_EQ(Keys("Flashlight").front(), MouseKey(2));
    screen->BeginCapture("Flashlight");
    Input::System()->PushGamepadButton(GamepadButton::RightStick, true);
    engine->RunFrames(1, 0.02f);
    Input::System()->PushGamepadButton(GamepadButton::RightStick, false);
    // A gamepad button goes into the pad list of the same action, which is kept apart from its
    // keys.
    EXPECT_EQ(Input::System()->bindings().FindButton("Flashlight")->pad.front(), GamepadButton::RightStick);
    screen->BeginCapture("Jump");
    Press(KeyCode::Escape);
    EXPECT_FALSE(screen->capturing());
    // Escape ends the capture and is not itself bound, so Jump keeps Space.
    EXPECT_EQ(Keys("Jump"), std::vector<KeyCode>{KeyCode::Space});

    // A key of an axis's pair.
    screen->BeginCapture("Vertical+");
    Press(KeyCode::I);
    // The plus sign in the name picks the positive half of the axis, and the key lands in the
    // positive keys of its first source.
    EXPECT_EQ(Input::System()->bindings().FindAxis("Vertical")->sources[0].positive.front(), KeyCode::I);
}

TEST_F(ControlsWorld, AClashIsRefusedOrSwappedAsThePlayerChose) {
    screen->BeginCapture("Interact");
    Press(KeyCode::F);   // the key of View
    EXPECT_EQ(Keys("Interact"), std::vector<KeyCode>{KeyCode::E}) << "refused";
    EXPECT_EQ(Keys("View"), std::vector<KeyCode>{KeyCode::F});
    EXPECT_NE(status->text.find("is already used by"), std::string::npos) << status->text;
    // The message uses the label the player knows, Examine, and not the name View.
    EXPECT_NE(status->text.find("Examine"), std::string::npos) << status->text;
    EXPECT_FALSE(std::filesystem::exists(dir + "/bindings.yaml")) << "nothing to store";

    // Swapping leaves neither action without a key: Interact goes from E to F, and View gets the E
    // that Interact gives up.
    screen->SetSwapOnClash(true);
    screen->BeginCapture("Interact");
    Press(KeyCode::F);
    EXPECT_EQ(Keys("Interact"), std::vector<KeyCode>{KeyCode::F});
    EXPECT_EQ(Keys("View"), std::vector<KeyCode>{KeyCode::E}) << "swapped";
    // The row of the other action has to be redrawn too, although the capture was not started
    // there.
    EXPECT_EQ(RowOf("View").keyText->text, "E");

    // Reset: the shipped controls, and no file of the player's.
    screen->ResetToShipped();
    EXPECT_EQ(Keys("Interact"), std::vector<KeyCode>{KeyCode::E});
    EXPECT_EQ(Keys("View"), std::vector<KeyCode>{KeyCode::F});
    // The file itself goes, so a later start falls back on the shipped controls and not on a
    // stored copy of them.
    EXPECT_FALSE(std::filesystem::exists(dir + "/bindings.yaml"));
    EXPECT_EQ(RowOf("Interact").keyText->text, "E");
}

}  // namespace
