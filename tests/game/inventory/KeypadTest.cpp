/*
 * Plays a keypad through its button components and checks what reaches the input field, the door,
 * the text colour and the audio source. The fixture builds the scene in code: the buttons all
 * point at one manager, which in turn holds the field, the door and the list of button objects.
 * Typed digits gather in the field until submit compares them with the valid code. Sounds are
 * observed as one-shots recorded on the source that sits beside the manager.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/inventory/NVX_KeypadButton.h"
#include "game/inventory/NVX_KeypadManager.h"
#include "game/inventory/NVX_NormalDoor.h"

using namespace eng;

namespace {

struct Keypad : ::testing::Test {
    LogCapture log;
    Engine engine;
    NVX_KeypadManager* pad = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    NVX_NormalDoor* door = nullptr;
    AudioSource* audio = nullptr;
    NVX_KeypadButton* digits[10] = {};
    NVX_KeypadButton* clear = nullptr;
    NVX_KeypadButton* submit = nullptr;

    void SetUp() override {
        GameObject* g = engine.CreateObject("Keypad");
        audio = g->AddComponent<AudioSource>();
        audio->playOnAwake = false;
        pad = g->AddComponent<NVX_KeypadManager>();
        pad->validCode = "2749";
        // One more than the four digits of the code, so a test can tell the limit from the code's
        // length.
        pad->characterLim = 5;
        pad->beep = AudioClipRef::Named("pickup_blip");
        pad->denied = AudioClipRef::Named("scare_stinger");
        GameObject* f = engine.CreateObject("Code");
        field = f->AddComponent<InputField>();
        shown = engine.CreateObject("Text", f)->AddComponent<Text>();
        field->textComponent = shown;
        pad->codeText = field;
        door = engine.CreateObject("Door")->AddComponent<NVX_NormalDoor>();
        door->TypeOfSafe = SafeMode::Locked;
        pad->door = &door->gameObject();
        // Wires a button both ways: it knows the manager it reports to, and the manager lists its
        // object so that the right code can switch it off.
        auto key = [&](const std::string& name, KeyPadButtonValue v, int n) {
            GameObject* b = engine.CreateObject(name);
            auto* k = b->AddComponent<NVX_KeypadButton>();
            k->keypadController = pad;
            k->buttonValue = v;
            k->numberValue = n;
            pad->buttonsInteractions.push_back(b);
            return k;
        };
        for (int i = 0; i < 10; ++i) digits[i] = key("Key" + std::to_string(i), KeyPadButtonValue::number, i);
        clear = key("Clear", KeyPadButtonValue::clear_code, 0);
        submit = key("Submit", KeyPadButtonValue::submit_code, 0);
        // Presses in the tests come after the components have been through a first frame.
        engine.Frame(1 / 60.f);
    }
    void Type(const std::string& code) {
        // A character maps to its key by offset, '7' - '0' = 7, so the code must hold decimal
        // digits and nothing else.
        for (char c : code) digits[c - '0']->Press();
    }
    size_t Beeps() const { return audio->oneShots().size(); }
};

// Six presses against a limit of five: the 6 is dropped, while the beep count follows the presses
// and not the accepted digits.
TEST_F(Keypad, DigitsStopAtTheCharacterLimit) {
    Type("123456");
    EXPECT_EQ(field->text(), "12345");
    EXPECT_EQ(field->characterLimit, 5) << "the field's limit counts the digits";
    EXPECT_EQ(Beeps(), 6u) << "a refused digit still beeps";
}

TEST_F(Keypad, AWrongCodeTurnsRedAndRefusesDigitsUntilCleared) {
    Type("1111");
    submit->Press();
    EXPECT_TRUE(pad->stuck);
    EXPECT_EQ(shown->color, Color(1, 0, 0, 1));
    EXPECT_EQ(door->TypeOfSafe, SafeMode::Locked);
    // Taken after the submit, so sounds made by the refusal itself don't count against the two
    // presses that follow.
    const size_t before = Beeps();
    Type("27");
    EXPECT_EQ(field->text(), "1111");
    EXPECT_EQ(Beeps(), before) << "a stuck keypad does not even beep";
    // Without the clear, the next code would be added to 1111 and could never match.
    clear->Press();
    EXPECT_FALSE(pad->stuck);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->characterLimit, 0);
    EXPECT_EQ(shown->color, Color::White());
    // The limit is 0 after a clear, yet these digits go in, so that 0 does not mean a full field.
    Type("2749");
    submit->Press();
    EXPECT_FALSE(pad->stuck);
    EXPECT_EQ(shown->color, Color(0, 1, 0, 1));
    EXPECT_EQ(door->TypeOfSafe, SafeMode::Open);
    // Find passes over inactive objects, which is how a switched-off button shows here.
    EXPECT_FALSE(Find("Key2")) << "the buttons are switched off";
    EXPECT_FALSE(Find("Submit"));
}

// An empty field counts as neither right nor wrong, so the stuck state, the door and the colour
// all stay as they were.
TEST_F(Keypad, SubmittingNothingOnlyBeeps) {
    const Color before = shown->color;
    submit->Press();
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_FALSE(pad->stuck);
    EXPECT_EQ(door->TypeOfSafe, SafeMode::Locked);
    EXPECT_EQ(shown->color, before) << "nothing was checked";
}

// Two keypads in one scene, each with its own field: a field with a canvas group shows only while
// its keypad is in use, so the two codes never lie on each other.
TEST_F(Keypad, AFieldWithACanvasGroupShowsOnlyWhileItsKeypadIsInUse) {
    // The group joins the field after the fixture's frame, so the manager has to notice it later
    // than its first frame.
    auto* group = field->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 1;
    pad->fieldShowSeconds = 2;
    digits[2]->Press();
    EXPECT_EQ(group->alpha, 1);
    for (int i = 0; i < 90; ++i) engine.Frame(1 / 60.f);   // 1.5 s
    EXPECT_EQ(group->alpha, 1) << "still in use";
    // This press restarts the two seconds. After 90 more frames 3 s have gone by in all but just
    // 1.5 s since the key; another 40 make 130 frames, about 2.17 s, and the field is hidden.
    digits[7]->Press();
    for (int i = 0; i < 90; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(group->alpha, 1) << "each key press keeps it up";
    for (int i = 0; i < 40; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(group->alpha, 0) << "hidden two seconds after the last key";
    EXPECT_EQ(field->text(), "27") << "hiding the field keeps what was typed";
    // Completes the 27 typed before the field was hidden, so the door opens only if the hidden
    // text was kept.
    Type("49");
    EXPECT_EQ(group->alpha, 1);
    submit->Press();
    EXPECT_EQ(door->TypeOfSafe, SafeMode::Open);
    for (int i = 0; i < 130; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(group->alpha, 0) << "the right code shows, then goes";
}

}  // namespace
