/*
 * Builds each puzzle component in an empty scene, runs fixed time steps and checks what it
 * switches, opens, shows or logs. Most components are wired to others by references: a code drawer
 * writes to a keypad that displays read from, picture frames report to a puzzle that opens a door,
 * and counters, typers, watchers and triggers switch on objects that start hidden. Components that
 * act on being enabled are added to an inactive object, given their fields and then activated,
 * since the order matters to them. Times are checked just before and just after the moment when
 * something is due.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/inventory/NVX_KeypadManager.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/puzzles/DigitTextMesh.h"
#include "game/puzzles/EnableOnCounterOnEnable.h"
#include "game/puzzles/EnableOnPlayerTrigger.h"
#include "game/puzzles/EnableWhenAllEnable.h"
#include "game/puzzles/EnableWhenOpen.h"
#include "game/puzzles/FrameChanger.h"
#include "game/puzzles/OpenWhenAllCorrect.h"
#include "game/puzzles/SetAndDisplayPasscodeOnEnable.h"
#include "game/puzzles/SetRandomCode.h"
#include "game/puzzles/TextTyper.h"
#include "game/puzzles/TogglePressState.h"
#include "game/puzzles/UnlockWhenUnlocked.h"

using namespace eng;

namespace {

// This is 1/64 of a second, which a float holds exactly, so adding up many frames does not drift
// as 1/60 would.
constexpr float kDt = 0.015625f;

// The log is declared before the engine and is therefore destroyed after it, so it still captures
// what objects say while the engine shuts down.
struct Puzzles : ::testing::Test {
    LogCapture log;
    Engine engine;
    // Scripted input is shared by the whole process; without the reset, a button held in one test
    // would still be held in the next.
    void TearDown() override { Input::Script().Reset(); }
    // Rounds to the nearest whole frame: Run(0.1f) is 6.4 + 0.5 cut to 6 frames, or 0.094 seconds,
    // slightly less than asked for.
    void Run(float s) { engine.RunFrames(int(s / kDt + 0.5f), kDt); }
    // An inactive object lets a test add components and fill in their fields before
    // SetActive(true) enables them.
    GameObject* Hidden(const char* name) {
        GameObject* g = engine.CreateObject(name);
        g->SetActive(false);
        return g;
    }
    NVX_NormalDoor* Door(const char* name, SafeMode mode) {
        auto* d = engine.CreateObject(name)->AddComponent<NVX_NormalDoor>();
        d->TypeOfSafe = mode;
        // Short enough for the door to finish moving within the Run(0.5f) that the tests use.
        d->animationTime = 0.2f;
        return d;
    }
};

TEST_F(Puzzles, TheDrawnCodeHasFiveDigitsAndNeverReachesTheTop) {
    auto* pad = engine.CreateObject("Keypad")->AddComponent<NVX_KeypadManager>();
    pad->characterLim = 5;
    // Each starts at the far end of the range, so the first code drawn replaces both.
    int lowest = 99999, highest = 0;
    for (int seed = 0; seed < 400; ++seed) {
        // Fixed seeds make the 400 draws the same on every run, so a failure can be repeated.
        Random::Seed(uint64_t(seed));
        GameObject* g = engine.CreateObject("Draw");
        g->AddComponent<SetRandomCode>()->CodeManager = pad;
        // The drawer writes its code during its first frame, so the keypad has nothing from this
        // seed before that.
        engine.Frame(kDt);
        ASSERT_EQ(pad->validCode.size(), 5u) << pad->validCode;
        const int v = std::stoi(pad->validCode);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // Removes the drawer, so that the next round has a single one writing to the keypad.
        Destroy(g);
    }
    EXPECT_GE(lowest, 10000);
    EXPECT_LE(highest, 99998);
    EXPECT_EQ(log.Count("cannot be entered"), 0);
    // The keypad's limit does not shorten the code: it still has five digits, and the mismatch is
    // reported.
    pad->characterLim = 4;
    engine.CreateObject("Draw")->AddComponent<SetRandomCode>()->CodeManager = pad;
    engine.Frame(kDt);
    EXPECT_EQ(log.Count("SetRandomCode Draw: the keypad takes only 4 digits; its 5-digit code cannot be entered"), 1);
}

TEST_F(Puzzles, ADisplayOnFromTheStartShowsTheDrawnCodeNotTheScenesOne) {
    auto* pad = engine.CreateObject("Keypad")->AddComponent<NVX_KeypadManager>();
    pad->validCode = "1234";   // what the scene configured
    pad->characterLim = 5;
    GameObject* d = Hidden("CodeDisplay");   // as a scene loads it: fields set, then enabled
    auto* text = d->AddComponent<Text>();
    auto* digits = d->AddComponent<DigitTextMesh>();
    d->AddComponent<SetAndDisplayPasscodeOnEnable>()->CodeManager = pad;
    d->SetActive(true);
    // No frame has run since activation, so this is the text written in the enabling step, before
    // any code is drawn.
    EXPECT_EQ(text->text, "1234") << "shown when enabled, as the rules say";
    engine.CreateObject("Draw")->AddComponent<SetRandomCode>()->CodeManager = pad;
    engine.Frame(kDt);
    ASSERT_NE(pad->validCode, "1234");
    EXPECT_EQ(text->text, pad->validCode) << "the display follows the drawn code: the one the keypad takes";
    EXPECT_EQ(digits->text, pad->validCode);
    // At least two entries: one from being enabled and one more from showing the newly drawn code.
    EXPECT_GE(log.Count("PrintOnEnable: script was enabled"), 2);
    // Later displays show the drawn code at once.
    GameObject* late = Hidden("LateDisplay");
    auto* lateText = late->AddComponent<Text>();
    late->AddComponent<SetAndDisplayPasscodeOnEnable>()->CodeManager = pad;
    late->SetActive(true);
    EXPECT_EQ(lateText->text, pad->validCode);
}

TEST_F(Puzzles, TheTyperRevealsThenSwitchesOnTheNextObjectOnlyWhenDone) {
    GameObject* next = Hidden("Next");
    GameObject* g = Hidden("Typer");
    auto* text = g->AddComponent<Text>();
    auto* typer = g->AddComponent<TextTyper>();
    typer->fullText = "abc";
    typer->DelayPerCharacter = 0.1f;
    typer->ToEnableAfter = next;
    g->SetActive(true);
    // The announced time is three characters at 0.1 seconds plus the one second of waiting at the
    // end.
    EXPECT_EQ(log.Count("Will Take 1.3"), 1);
    engine.Frame(kDt);
    // The first character needs no delay: it is there after a single frame.
    EXPECT_EQ(text->text, "a");
    Run(0.1f);
    EXPECT_EQ(text->text, "ab");
    EXPECT_FALSE(next->activeSelf());
    Run(0.1f);
    EXPECT_EQ(text->text, "abc");
    EXPECT_FALSE(next->activeSelf()) << "done typing, waiting its second";
    // 61 frames bring the total since activation to 74, or 1.16 seconds. The end is due after
    // about 1.2, two delays of 0.1 and the second of waiting, so the next six frames, up to 1.25,
    // must reach it.
    Run(0.95f);
    EXPECT_FALSE(next->activeSelf());
    Run(0.1f);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(Find("Typer"));

    // Negative: the next object right after the last character, and the typer stays.
    GameObject* next2 = Hidden("Next2");
    GameObject* g2 = Hidden("Typer2");
    auto* t2 = g2->AddComponent<TextTyper>();
    // In UTF-8 this text has three bytes but two characters; revealing it byte by byte would show
    // half a letter in between.
    t2->fullText = "hé";
    t2->DelayPerCharacter = 0.1f;
    t2->DestroyAfterWhenDone = -1;
    t2->ToEnableAfter = next2;
    g2->SetActive(true);
    engine.Frame(kDt);
    EXPECT_EQ(t2->textShownOnScreen, "h");
    EXPECT_FALSE(next2->activeSelf());
    Run(0.1f);
    EXPECT_EQ(t2->textShownOnScreen, "hé") << "a character is one unit, not its bytes";
    // Switched on together with the last character, as a negative wait leaves no pause between the
    // two.
    EXPECT_TRUE(next2->activeSelf());
    Run(1);
    EXPECT_TRUE(Find("Typer2"));

    // Empty: nothing to type, it finishes as if done.
    GameObject* next3 = Hidden("Next3");
    GameObject* g3 = Hidden("Typer3");
    auto* t3 = g3->AddComponent<TextTyper>();
    t3->fullText.clear();
    t3->DestroyAfterWhenDone = -1;
    t3->ToEnableAfter = next3;
    g3->SetActive(true);
    Run(0.1f);
    EXPECT_TRUE(next3->activeSelf());
}

TEST_F(Puzzles, FramesCycleAndOpenTheLockedDoorOnlyWhenAllAreRightAndOnlyOnce) {
    auto frame = [&](const char* name, int correct, int start) {
        GameObject* g = engine.CreateObject(name);
        auto* f = g->AddComponent<FrameChanger>();
        // The pictures are children of the frame, so their positions are local to it, and each has
        // its own number in its name.
        for (int i = 0; i < 3; ++i) f->Frames.push_back(Ref<GameObject>(engine.CreateObject(std::string(name) + std::to_string(i), g)));
        f->CorrectFigureIndex = correct;
        f->CurrentFrame = start;
        // A picture waits at y = 1, is shown at y = 0 and leaves to y = -1, so its height tells
        // which state it is in.
        f->InPosition = {0, 0, 0};
        f->OutPosition = {0, -1, 0};
        f->StartPosition = {0, 1, 0};
        f->animationTime = 0.2f;
        return f;
    };
    FrameChanger* a = frame("A", 2, 0);
    FrameChanger* b = frame("B", 1, 1);
    NVX_NormalDoor* door = Door("Door", SafeMode::Locked);
    auto* puzzle = engine.CreateObject("Puzzle")->AddComponent<OpenWhenAllCorrect>();
    puzzle->Frames = {Ref<FrameChanger>(a), Ref<FrameChanger>(b)};
    puzzle->Door = door;
    engine.Frame(kDt);
    // Correctness is worked out when a picture changes, not at the start, so B has to go once
    // around although it already shows picture 1.
    EXPECT_FALSE(b->isCorrect) << "starting on its right picture is not yet right";

    a->ChangeFrame();
    EXPECT_FALSE(a->isCorrect);
    a->ChangeFrame();
    EXPECT_TRUE(a->isCorrect) << "two changes from the start show picture 2";
    Run(0.5f);
    // Picture 2 has slid into view and picture 1, the one before it, has moved out below.
    EXPECT_NEAR(a->Frames[2]->transform().localPosition().y, 0, 1e-3f);
    EXPECT_NEAR(a->Frames[1]->transform().localPosition().y, -1, 1e-3f);
    EXPECT_EQ(door->TypeOfSafe, SafeMode::Locked) << "B is not right yet";
    // From picture 1 the three changes go to 2, then to 0 and back to 1.
    b->ChangeFrame();
    b->ChangeFrame();
    b->ChangeFrame();   // a full cycle brings B's right picture back
    EXPECT_TRUE(b->isCorrect);
    Run(0.5f);
    EXPECT_EQ(door->TypeOfSafe, SafeMode::Open);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_FALSE(engine.scene().FindObjectOfType<OpenWhenAllCorrect>()) << "done: removed";
    // The action toggles the door. The puzzle still has every frame right, so it would open the
    // door again if it had not been removed.
    door->PerformAction();   // the player shuts it; nothing opens it again
    Run(0.5f);
    EXPECT_FALSE(door->IsOpen());
    // From picture 2, the last of three, the change wraps around to 0.
    a->ChangeFrame();
    EXPECT_FALSE(a->isCorrect) << "the third change leaves the right picture";
}

TEST_F(Puzzles, AllCorrectLeavesADoorThatIsNotLockedAlone) {
    NVX_NormalDoor* door = Door("Door", SafeMode::Open);
    auto* puzzle = engine.CreateObject("Puzzle")->AddComponent<OpenWhenAllCorrect>();
    // No frames are assigned, so there is nothing that could be wrong and the puzzle counts as
    // solved at once. What stops it is the door: it acts on a Locked one, and this one is Open.
    puzzle->Door = door;
    Run(0.5f);
    EXPECT_TRUE(puzzle->AllCorrected);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_TRUE(engine.scene().FindObjectOfType<OpenWhenAllCorrect>()) << "it keeps checking";
}

TEST_F(Puzzles, TheCounterCompletesAtItsTimeAndItsReversedDisplayReachesZeroOnce) {
    GameObject* prize = Hidden("Prize");
    GameObject* g = Hidden("Counter");
    auto* text = g->AddComponent<Text>();
    auto* counter = g->AddComponent<EnableOnCounterOnEnable>();
    counter->Display = text;
    counter->Time_S = 10;
    counter->Reverse = true;
    counter->SupportingTextPre = "LEFT";
    counter->SupportingTextPost = "S";
    counter->ToEnable = {Ref<GameObject>(prize)};
    g->SetActive(true);
    // The full time is shown on activation, before the first second has passed.
    EXPECT_EQ(text->text, "LEFT 10 S");
    std::vector<std::string> shown;
    int zeros = 0;
    for (int i = 0; i < int(12 / kDt); ++i) {
        engine.Frame(kDt);
        // Notes a text only when it differs from the last one, so `zeros` counts how often the
        // display arrives at zero, not how many frames it stays there.
        if (shown.empty() || shown.back() != text->text) {
            shown.push_back(text->text);
            if (text->text == "LEFT 0 S") {
                ++zeros;
                EXPECT_TRUE(prize->activeSelf()) << "completed as it reaches zero";
                EXPECT_NEAR(Time::time, 10, 0.05f);
            }
        }
        if (Time::time < 9.9f) EXPECT_FALSE(prize->activeSelf());
    }
    EXPECT_EQ(zeros, 1);
    // Twelve seconds against a time of ten give 10 - 12 = -2.
    EXPECT_EQ(shown.back(), "LEFT -2 S") << "without SelfDestruct it goes on counting";
    EXPECT_EQ(counter->GetTimeRemaining(), -2);
    // The prize is already on, so it is switched off first to make the next completion visible.
    prize->SetActive(false);
    Run(1);
    EXPECT_TRUE(prize->activeSelf()) << "every further second completes again";

    // Off and on again: no second repeating call, and the count goes on.
    g->SetActive(false);
    g->SetActive(true);
    const int before = counter->CurrentCounter;
    Run(1);
    // If activating again had started a second repeating call, this one second would have added 2.
    EXPECT_EQ(counter->CurrentCounter, before + 1);
}

TEST_F(Puzzles, ASelfDestructingCounterCompletesOnceAndANegativeTimeIsTold) {
    GameObject* prize = Hidden("Prize");
    GameObject* g = Hidden("Counter");
    auto* counter = g->AddComponent<EnableOnCounterOnEnable>();
    counter->Time_S = -3;
    counter->SelfDestruct = true;
    counter->ToEnable = {Ref<GameObject>(prize)};
    g->SetActive(true);
    EXPECT_EQ(log.Count("EnableOnCounterOnEnable Counter: Time_S -3 is negative; it counts to 0 instead"), 1);
    // 58 frames, about 0.91 seconds. Even a time of 0 is noticed on the first tick, after one
    // second, which the 13 frames that follow pass at 1.11 seconds.
    Run(0.9f);
    EXPECT_FALSE(prize->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(prize->activeSelf());
    EXPECT_FALSE(Find("Counter"));
    // Switched off by hand, so that any later completion would show by turning it on again.
    prize->SetActive(false);
    Run(2);
    EXPECT_FALSE(prize->activeSelf()) << "gone with its object: completed once";

    // ForceComplete finishes it at once.
    GameObject* g2 = engine.CreateObject("Counter2");
    auto* c2 = g2->AddComponent<EnableOnCounterOnEnable>();
    c2->ToEnable = {Ref<GameObject>(prize)};
    // Completes within the call itself, with no frame run and no tick counted, and the remaining
    // time reads 0 straight away.
    c2->ForceComplete();
    EXPECT_TRUE(prize->activeSelf());
    EXPECT_EQ(c2->GetTimeRemaining(), 0);
}

TEST_F(Puzzles, WatchersSwitchWhatTheyWatchFor) {
    // All-enabled: a watched object under an inactive parent counts by its own flag.
    GameObject* parent = Hidden("Shelf");
    GameObject* book = engine.CreateObject("Book", parent);
    GameObject* candle = Hidden("Candle");
    GameObject* reward = Hidden("Reward");
    auto* all = engine.CreateObject("All")->AddComponent<EnableWhenAllEnable>();
    // The book is on by its own flag although its shelf is hidden, so the candle alone holds the
    // reward back. The empty third reference is passed over and does not block it.
    all->ToCheck = {Ref<GameObject>(book), Ref<GameObject>(candle), Ref<GameObject>()};
    all->ToEnable = {Ref<GameObject>(reward)};
    all->SelfDestructAfter = true;
    Run(0.1f);
    EXPECT_FALSE(reward->activeSelf());
    candle->SetActive(true);
    Run(0.1f);
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_FALSE(Find("All"));

    // Door-open: a door that is open already switches at the first frame.
    NVX_NormalDoor* open = Door("OpenDoor", SafeMode::Open);
    // Set directly instead of opening the door, so the watcher sees no movement and has to go by
    // the state alone.
    open->isOpen = true;
    GameObject* lamp = Hidden("Lamp");
    auto* watch = open->gameObject().AddComponent<EnableWhenOpen>();
    watch->Objects = {Ref<GameObject>(lamp)};
    watch->SelfDestruct = true;
    // The door is found as the component is added, before any frame, so no reference has to be set
    // by hand.
    EXPECT_EQ(watch->Door.get(), open) << "the door on the same object";
    engine.Frame(kDt);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FALSE(open->gameObject().GetComponent<EnableWhenOpen>()) << "the watcher goes, the door stays";
    EXPECT_TRUE(Find("OpenDoor"));

    // Unlock-when-unlocked: only an Open other door unlocks it, and the clip plays once.
    NVX_NormalDoor* other = Door("Other", SafeMode::Jammed);
    other->Barricades = {Ref<GameObject>(engine.CreateObject("Plank"))};
    NVX_NormalDoor* self = Door("Self", SafeMode::Locked);
    auto* follow = self->gameObject().AddComponent<UnlockWhenUnlocked>();
    follow->OtherDoor = other;
    Run(0.1f);
    EXPECT_EQ(self->TypeOfSafe, SafeMode::Locked);
    // Changing from Jammed to Locked is not enough: the follower waits for Open itself.
    other->TypeOfSafe = SafeMode::Locked;
    Run(0.1f);
    EXPECT_EQ(self->TypeOfSafe, SafeMode::Locked);
    other->TypeOfSafe = SafeMode::Open;
    Run(0.1f);
    EXPECT_EQ(self->TypeOfSafe, SafeMode::Open);
}

TEST_F(Puzzles, ThePlayerTriggerSwitchesOnEveryEntryAndAMissingVolumeIsTold) {
    GameObject* ghost = Hidden("Ghost");
    GameObject* zone = engine.CreateObject("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<EnableOnPlayerTrigger>()->ToEnable = {Ref<GameObject>(ghost)};
    GameObject* player = engine.CreateObject("Player");
    player->SetTag("Player");
    // Starts well outside the zone at the origin, so that moving to the origin counts as an entry.
    player->transform().SetPosition({0, 0, -5});
    player->AddComponent<BoxCollider>();
    // Kinematic, so the test alone moves the player and no gravity or push shifts it between the
    // checks.
    player->AddComponent<Rigidbody>()->isKinematic = true;
    engine.CreateObject("NoVolume")->AddComponent<EnableOnPlayerTrigger>();
    Run(0.1f);
    EXPECT_EQ(log.Count("EnableOnPlayerTrigger NoVolume: no trigger volume; the player can never enter it"), 1);
    // The second round proves that the trigger is not used up by the first. The player has to
    // leave in between, since staying inside would not count as a new entry.
    for (int entry = 0; entry < 2; ++entry) {
        ghost->SetActive(false);
        player->transform().SetPosition({0, 0, 0});
        Run(0.1f);
        EXPECT_TRUE(ghost->activeSelf()) << entry;
        player->transform().SetPosition({0, 0, -5});
        Run(0.1f);
    }
}

TEST_F(Puzzles, TwoClicksHoldThenReleaseTheVirtualButtonAndSwapTheFacesTwice) {
    GameObject* g = engine.CreateObject("CrouchButton");
    g->AddComponent<TouchButton>()->button = "Crouch";
    GameObject* up = engine.CreateObject("Up", g);
    GameObject* down = engine.CreateObject("Down", g);
    auto* t = g->AddComponent<TogglePressState>();
    // The names run against what is seen: the object in Pressed shows while the button is up, and
    // the one in UnPressed while it is held.
    t->Pressed = up;
    t->UnPressed = down;
    engine.Frame(kDt);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    t->DidPressed();
    Run(0.1f);
    // Nothing is touching the button any more, yet it still reads as held: one click presses and
    // only the next one releases.
    EXPECT_TRUE(Input::GetButton("Crouch"));
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    t->DidPressed();
    Run(0.1f);
    EXPECT_FALSE(Input::GetButton("Crouch"));
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
}

TEST_F(Puzzles, BadPuzzleContentIsToldAndHarmless) {
    auto* empty = engine.CreateObject("EmptyFrame")->AddComponent<FrameChanger>();
    engine.Frame(kDt);
    EXPECT_EQ(log.Count("FrameChanger EmptyFrame: no pictures to show"), 1);
    empty->ChangeFrame();
    // A separate message from the one at the start, so the log tells a bad setup from a later
    // attempt to change it.
    EXPECT_EQ(log.Count("FrameChanger EmptyFrame: no pictures to change"), 1);
    EXPECT_FALSE(empty->isCorrect);

    auto* wrong = engine.CreateObject("WrongFrame")->AddComponent<FrameChanger>();
    wrong->Frames = {Ref<GameObject>(engine.CreateObject("Only"))};
    // Index 7 in a list of one falls back to 0, and the change from there wraps around to 0 again.
    wrong->CurrentFrame = 7;
    wrong->ChangeFrame();
    EXPECT_EQ(log.Count("FrameChanger WrongFrame: CurrentFrame 7 is not one of its 1 pictures; counting from 0"), 1);
    EXPECT_EQ(wrong->CurrentFrame, 0);

    auto* noDoor = engine.CreateObject("NoDoor")->AddComponent<OpenWhenAllCorrect>();
    (void)noDoor;
    engine.CreateObject("NoPad")->AddComponent<SetAndDisplayPasscodeOnEnable>();
    engine.CreateObject("NoCode")->AddComponent<SetRandomCode>();
    engine.CreateObject("Watcher")->AddComponent<EnableWhenOpen>();
    // These 13 frames give each component many chances to repeat itself; the counts of 1 below
    // show that each complains once and not every frame.
    Run(0.2f);
    EXPECT_EQ(log.Count("OpenWhenAllCorrect NoDoor: no Door to open"), 1);
    EXPECT_EQ(log.Count("SetAndDisplayPasscodeOnEnable NoPad: no CodeManager keypad to show"), 1);
    EXPECT_EQ(log.Count("SetRandomCode NoCode: no CodeManager keypad to draw a code for"), 1);
    EXPECT_EQ(log.Count("EnableWhenOpen Watcher: no Door to watch"), 1);
}

}  // namespace
