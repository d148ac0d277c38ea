/*
 * Plays the player's side of the interaction ray: tests turn him to a bearing, press Interact or
 * View, and check the aimed object, the loot, the messages and the screen. The InventoryRoom
 * fixture supplies the room, the aiming and pressing helpers and the access to the ray and the
 * loot. Examining, reading and watching a monitor are static flags of NVX_RaycastManager, so they
 * can be read even when the player is gone. Several tests turn HallDoor into another kind of
 * object by changing its interactableType and adding the component which that kind needs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/NVX_Backpack.h"
#include "game/inventory/DoorLock.h"
#include "game/inventory/NVX_ClockBomb.h"
#include "game/inventory/NVX_KeypadManager.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/inventory/NVX_PlayableAudio.h"
#include "game/inventory/NVX_PowerGenerator.h"
#include "game/kit/NVX_Clock.h"
#include "game/kit/NVX_ExamineRotation.h"
#include "game/kit/NVX_ExplodingBarrel.h"
#include "game/kit/NVX_PowerControl.h"
#include "game/kit/NVX_Stamina.h"
#include "game/kit/NVX_SwitchableLamp.h"
#include "tests/game/inventory/InventoryRoom.h"
#include "game/weapons/NVX_FireWeapon.h"
#include "game/weapons/NVX_WeaponsManager.h"
#include "game/weapons/TiltWeapon.h"

using namespace eng;
using namespace invtest;

namespace {

using RaycastManager = InventoryRoom;

// The result of Find is used unchecked, so the name must belong to an active object in the room.
NVX_NormalDoor* Door(const char* name) { return Find(name)->GetComponent<NVX_NormalDoor>(); }

TEST_F(RaycastManager, HoldingInteractOnAnOpenDoorSwingsItEachTimeAndAlertsEveryClownEachTime) {
    // Both passes use the same door, so the second starts from wherever the first left it; only
    // changes of isOpen are counted, never its value.
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent door" : "loud door");
        std::vector<GameObject*> clowns = {engine.CreateObject("ClownA"), engine.CreateObject("ClownB")};
        for (GameObject* c : clowns) c->AddComponent<ScaryClownAI>();
        NVX_NormalDoor* door = Door("HallDoor");
        door->Silent = silent;
        Aim(at::kHallDoor);
        Log::Clear();
        Input::Script().Press("Interact");
        int swings = 0;
        bool wasOpen = door->isOpen;
        for (int f = 0; f < 80; ++f) {
            // Both values are taken before the frame, so the difference belongs to the swing that
            // starts in it and performing still describes the swing before.
            const int alertsBefore = log.Count("Alerting Sounds");
            const bool performingBefore = door->performing;
            Frame();
            if (door->isOpen == wasOpen) continue;
            ++swings;
            wasOpen = door->isOpen;
            EXPECT_FALSE(performingBefore) << "a swing started while the last one was still running";
            // Two clowns give two alerts for one swing; one alert in all, or one for the whole
            // hold, would fail here.
            EXPECT_EQ(log.Count("Alerting Sounds") - alertsBefore, silent ? 0 : 2) << "swing " << swings;
        }
        Input::Script().Release("Interact");
        // Swings start at about 0, 0.5 and 1.0 s; a fourth would need 1.5 s, and the button is let
        // go after 80 frames.
        EXPECT_EQ(swings, 3) << "0.5 s swings within 1.25 s of holding";
        // The third swing is still running when the button is released, and the next pass must not
        // begin in the middle of it.
        Run(0.6f);
        // Removed at once, so that the next pass again has exactly two clowns.
        for (GameObject* c : clowns) engine.DestroyImmediate(c);
    }
}

TEST_F(RaycastManager, InteractOnAnItemNotBeingExaminedDoesNothing) {
    Aim(at::kCellarKey);
    EXPECT_EQ(Ray()->raycastedObjectType, "Key");
    Tap("Interact");
    // One more frame, so that a key destroyed at the end of the press frame would be noticed as
    // missing.
    Frame();
    EXPECT_TRUE(Find("CellarKey"));
    EXPECT_EQ(Door("CellarDoor")->TypeOfSafe, SafeMode::Locked);
    EXPECT_EQ(Inv()->freeSlotsCount, 3);
    // Not even a refusal is shown: for an item, Interact counts only once it is being examined.
    EXPECT_TRUE(messages->texts.empty());
}

TEST_F(RaycastManager, ExaminingHoldsThePlayerAndPuttingDownReleasesHim) {
    // The parts that must stop are fetched before the key is lifted, so the same components are
    // compared while it is held and after it is put down.
    Component* legs = Player()->GetComponent("FirstPersonController");
    Component* bob = Find("Player/CamHolder")->GetComponent("NVX_HeadBob");
    Component* lean = Find("Player/CamHolder")->GetComponent("NVX_Leaning");   // the lean has a holder of its own
    auto* stamina = Player()->GetComponent<NVX_Stamina>();
    auto* turn = Cam()->GetComponent<NVX_ExamineRotation>();
    auto* light = Find("ExaminationLight")->GetComponent<Light>();
    GameObject* key = Find("CellarKey");
    // Kept to show that putting down returns the key to this very point.
    const Vec3 rest = key->transform().position();
    ASSERT_TRUE(legs && bob && lean);
    EXPECT_FALSE(light->enabled()) << "the examination light waits switched off";

    Aim(at::kCellarKey);
    Tap("View");
    EXPECT_TRUE(NVX_RaycastManager::ExaminingObject);
    EXPECT_FALSE(legs->enabled());
    EXPECT_FALSE(bob->enabled());
    EXPECT_FALSE(lean->enabled());
    EXPECT_TRUE(stamina->busy);
    EXPECT_TRUE(light->enabled());
    EXPECT_TRUE(turn->enabled());
    EXPECT_EQ(turn->target.get(), key);
    EXPECT_FALSE(Find("CellarKey")->GetComponent<NVX_InteractObject>()->raycasted) << "no highlight while examined";
    // The two reads at 0.4 s and 0.6 s enclose the reveal wait: the name must still be empty at
    // the first and be there at the second.
    Run(0.4f);
    EXPECT_EQ(Find("Canvas/itemName")->GetComponent<Text>()->text, "") << "not known before its reveal wait";
    Run(0.2f);
    EXPECT_EQ(Find("Canvas/itemName")->GetComponent<Text>()->text, "Cellar key");
    EXPECT_TRUE(key->GetComponent<NVX_InventoryItem>()->ObjectKnown);

    // The same button puts the item down, and each thing changed above has to be undone by it, in
    // the same frame.
    Tap("View");
    EXPECT_FALSE(NVX_RaycastManager::ExaminingObject);
    EXPECT_TRUE(legs->enabled());
    EXPECT_TRUE(bob->enabled());
    EXPECT_TRUE(lean->enabled());
    EXPECT_FALSE(stamina->busy);
    EXPECT_FALSE(light->enabled());
    EXPECT_FALSE(turn->enabled());
    EXPECT_FALSE(turn->target);
    EXPECT_EQ(key->transform().position(), rest) << "put back at once, even mid-flight";
    // A flight to the hand that was only overruled, not stopped, would move the key again during
    // this second.
    Run(1);
    EXPECT_EQ(key->transform().position(), rest) << "the interrupted flight does not carry it off again";
}

TEST_F(RaycastManager, APickedKeyUnlocksItsDoorAtOnceAndLeavesTheLootEmpty) {
    PickUp(at::kCellarKey);
    // Checked before another frame runs, so the unlocking cannot depend on a later update.
    EXPECT_EQ(Door("CellarDoor")->TypeOfSafe, SafeMode::Open) << "unlocked in the frame of the pick-up";
    EXPECT_FALSE(NVX_RaycastManager::ExaminingObject);
    EXPECT_TRUE(Player()->GetComponent("FirstPersonController")->enabled());
    EXPECT_EQ(messages->Count("ITEM PICKED"), 1);
    Frame();
    EXPECT_FALSE(Find("CellarKey")) << "a picked item without a re-enable time is destroyed";
    // The key is used up by the door at once, so the three free slots stay free.
    EXPECT_EQ(Inv()->freeSlotsCount, 3);
    for (const char* s : {"Loot1", "Loot2", "Loot3"}) EXPECT_TRUE(Slot(s)->Empty) << s;
}

TEST_F(RaycastManager, WithTheLootFullAPickUpIsRefusedOnceAndTheItemStays) {
    // The three items are chosen because the player has no use for them yet: each must take a
    // slot, and together they fill the three free ones.
    PickUp(at::kRounds8);   // no pistol yet: the rounds stay
    PickUp(at::kMedkit);    // full health: the medkit stays
    PickUp(at::kBatteries); // no flashlight: the batteries stay
    ASSERT_EQ(Inv()->freeSlotsCount, 0);
    // Forgets the three pick-ups above, so the counts below speak of the refused candy alone.
    Log::Clear();
    messages->texts.clear();
    PickUp(at::kCandy, at::kHigh);
    EXPECT_EQ(messages->Count("INVENTORY IS FULL"), 1);
    EXPECT_EQ(messages->Count("ITEM PICKED"), 0);
    // Gives a wrongly accepted item time to disappear before it is looked for.
    Frame();
    GameObject* candy = Find("Candy");
    ASSERT_TRUE(candy);
    EXPECT_TRUE(candy->activeInHierarchy());
    EXPECT_TRUE(NVX_RaycastManager::ExaminingObject) << "the refused item is still in the player's hands";
    Tap("View");
    // Refusing must not lose the way back: the item still knows its starting place and returns
    // there when put down.
    EXPECT_EQ(candy->transform().position(), candy->GetComponent<NVX_InventoryItem>()->startPos);
}

TEST_F(RaycastManager, AnItemWithAReEnableTimeVanishesAndComesBackAfterIt) {
    PickUp(at::kCandy, at::kHigh);
    // The candy is switched off and not destroyed, so the search has to be told to include
    // inactive objects.
    GameObject* candy = engine.scene().FindPath("Candy", true);
    ASSERT_TRUE(candy);
    EXPECT_FALSE(candy->activeSelf());
    EXPECT_EQ(Slot("Loot1")->itemName, "Candy") << "kept at full health";
    // Still gone after 4.9 s and back by 5.1 s, so the re-enable time is checked from both sides.
    Run(4.9f);
    EXPECT_FALSE(candy->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(candy->activeSelf());
}

TEST_F(RaycastManager, AnExaminableOnlyObjectCannotBeTaken) {
    PickUp(at::kRadio, at::kHigh);
    EXPECT_EQ(messages->Count("CAN'T TAKE THIS OBJECT"), 1);
    // The log line runs the two texts together without a space; the check matches it as it is
    // written.
    EXPECT_TRUE(log.Contains("Can't takeCAN'T TAKE THIS OBJECT"));
    EXPECT_TRUE(Find("Radio"));
    EXPECT_EQ(Inv()->freeSlotsCount, 3);
}

TEST_F(RaycastManager, ALockedDoorIsRefusedOncePerPress) {
    Aim(at::kCellarDoor);
    Input::Script().Press("Interact");
    // The button stays down for many frames, yet the refusal may come only once: it belongs to the
    // press, unlike the swinging of an open door.
    Run(0.5f);
    Input::Script().Release("Interact");
    EXPECT_EQ(messages->Count("IT'S LOCKED"), 1);
    EXPECT_EQ(Ray()->lockedDoor.name, "door_creak");
    EXPECT_FALSE(Door("CellarDoor")->isOpen);
    Door("CellarDoor")->TypeOfSafe = SafeMode::Jammed;
    Door("CellarDoor")->barricadesValue = 1;   // one barricade still nailed on
    // Lets the door and the ray run once with the new lock mode before the next press.
    Frame();
    Tap("Interact");
    EXPECT_EQ(messages->Count("IT'S JAMMED"), 1);
}

TEST_F(RaycastManager, ANoteOpensAndClosesWithViewOnly) {
    auto* panel = Find("Canvas/NotePanel")->GetComponent<CanvasGroup>();
    Aim(at::kNote);
    Tap("Interact");
    // Waits as long as the fade needs further down, so a panel that had begun to open would show.
    Run(0.5f);
    EXPECT_EQ(panel->alpha, 0) << "Interact does not read notes";
    Tap("View");
    EXPECT_TRUE(NVX_RaycastManager::ReadingPaper);
    EXPECT_FALSE(Player()->GetComponent("FirstPersonController")->enabled());
    Run(0.5f);
    EXPECT_EQ(panel->alpha, 1);
    Tap("View");
    EXPECT_FALSE(NVX_RaycastManager::ReadingPaper);
    EXPECT_TRUE(Player()->GetComponent("FirstPersonController")->enabled());
    // Closing must also take the mouse pointer back, or the player could not look around with it.
    EXPECT_FALSE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    Run(0.5f);
    EXPECT_EQ(panel->alpha, 0);

    // With an item in his hands, "View" puts the item down; the note stays shut.
    Aim(at::kCellarKey);
    Tap("View");
    // The player is turned to the note with the key still in his hands, so both uses of View
    // compete for the next press.
    Player()->transform().SetEulerAngles({0, at::kNote, 0});
    Tap("View");
    Run(0.5f);
    EXPECT_FALSE(NVX_RaycastManager::ExaminingObject);
    EXPECT_FALSE(NVX_RaycastManager::ReadingPaper);
    EXPECT_EQ(panel->alpha, 0);
}

TEST_F(RaycastManager, ALampNeedsItsPowerToBeSwitched) {
    auto* lamp = Find("Lamp")->GetComponent<NVX_SwitchableLamp>();
    auto* dead = Find("DeadLamp")->GetComponent<NVX_SwitchableLamp>();
    Aim(at::kLamp);
    // Pressed twice, on and off, to show that a lamp with its power is a plain toggle.
    Tap("Interact");
    EXPECT_TRUE(lamp->isOn);
    EXPECT_TRUE(Find("Lamp/Bulb")->GetComponent<Light>()->enabled());
    Tap("Interact");
    EXPECT_FALSE(lamp->isOn);

    Aim(at::kDeadLamp);
    Tap("Interact");
    EXPECT_FALSE(dead->isOn);
    EXPECT_EQ(messages->Count("RESTORE THE POWER TO USE THIS LIGHT SWITCH"), 1);
    // Only the power box is changed; the lamp must ask it again at the next press and not remember
    // the earlier refusal.
    Find("PowerBox")->GetComponent<NVX_PowerControl>()->isPowered = true;
    Frame();
    Tap("Interact");
    EXPECT_TRUE(dead->isOn);
    EXPECT_TRUE(Find("DeadLamp/Bulb")->GetComponent<Light>()->enabled());
}

// One backpack against one state of the loot. What stays locked is lockedBefore less slotsCount,
// but not below zero: 2 less 1 leaves 1, and 2 less 3 leaves 0.
struct BackpackCase {
    int slotsCount;
    int lockedBefore;
    const char* text;
    bool taken;
    int lockedAfter;
};

TEST_F(RaycastManager, ABackpackUnlocksWhatItCanOrStays) {
    // The first row offers more than is locked, and the text names the 2 slots really opened, not
    // the 3 offered. The last has nothing left to open, so the backpack stays in the room.
    const BackpackCase cases[] = {{3, 2, "YOU ONLY UNLOCKED 2 SLOTS IN YOUR LOOT", true, 0},
                                  {1, 2, "YOU UNLOCKED 1 SLOTS IN YOUR LOOT", true, 1},
                                  {2, 2, "YOU UNLOCKED 2 SLOTS IN YOUR LOOT", true, 0},
                                  {3, 0, "YOU CAN'T UNLOCK OTHER SLOTS", false, 0}};
    for (const BackpackCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets a fresh room, because the one before may have used up the backpack and
        // the locked slots. The player is new as well, so a spy has to be added to him again.
        ASSERT_TRUE(engine.LoadSceneNow("InventoryTest"));
        Player()->AddComponent<MessageSpy>();
        Frame();
        auto* spy = Player()->GetComponent<MessageSpy>();
        Find("Backpack")->GetComponent<NVX_Backpack>()->slotsCount = c.slotsCount;
        // Opens both locked slots beforehand, which brings the loot to the state where a backpack
        // is of no use.
        if (c.lockedBefore == 0) Inv()->UnlockSlots(2);
        ASSERT_EQ(Inv()->lockedSlotsCount, c.lockedBefore);
        Aim(at::kBackpack);
        Tap("Interact");
        Frame();
        EXPECT_EQ(spy->Count(c.text), 1);
        EXPECT_EQ(!Find("Backpack"), c.taken);
        EXPECT_EQ(Inv()->lockedSlotsCount, c.lockedAfter);
        // The room has five slots, two of them locked at first, so a case that leaves one locked
        // must count 4 in total and 4 free.
        EXPECT_EQ(Inv()->totalSlotsCount, 5 - c.lockedAfter);
        EXPECT_EQ(Inv()->freeSlotsCount, 5 - c.lockedAfter);
    }
    // The last entry of the list is unlocked first.
    ASSERT_TRUE(engine.LoadSceneNow("InventoryTest"));
    Frame();
    Inv()->UnlockSlots(1);
    EXPECT_TRUE(Slot("Locked1")->lockedSlot);
    EXPECT_FALSE(Slot("Locked2")->lockedSlot);
    EXPECT_TRUE(Slot("Locked2")->gameObject().activeSelf());
    // An opened slot joins the loot at its end, so the slots already there keep their order.
    EXPECT_EQ(Inv()->lootSlots.back().get(), Slot("Locked2"));
}

TEST_F(RaycastManager, TheKeypadTakesItsCodeThroughTheRay) {
    auto* code = Find("Canvas/CodeField")->GetComponent<InputField>();
    auto press = [&](float bearing) {
        Aim(bearing);
        Tap("Interact");
    };
    // Enters 11 where the door wants 21, to bring the keypad into its stuck state.
    press(at::kKey1);
    press(at::kKey1);
    press(at::kKeySubmit);
    EXPECT_EQ(code->text(), "11");
    EXPECT_TRUE(Find("Keypad")->GetComponent<NVX_KeypadManager>()->stuck);
    press(at::kKey2);
    EXPECT_EQ(code->text(), "11") << "a wrong code refuses digits";
    // Only clearing ends the stuck state; the digits are accepted again afterwards.
    press(at::kKeyClear);
    press(at::kKey2);
    press(at::kKey1);
    press(at::kKeySubmit);
    EXPECT_EQ(Door("KeypadDoor")->TypeOfSafe, SafeMode::Open);
    // The right code removes the keys, so the keypad cannot be worked again once its door is open.
    EXPECT_FALSE(Find("Key1"));
    EXPECT_FALSE(Find("KeySubmit"));
}

TEST_F(RaycastManager, TheRayMarksItsTargetAndLetsGoOnAMiss) {
    auto* cross = Find("Canvas/Crosshair")->GetComponent<Image>();
    Aim(at::kHallDoor);
    EXPECT_TRUE(NVX_RaycastManager::raycastingObj);
    EXPECT_EQ(Ray()->raycastedObject.get(), Find("HallDoor")->GetComponent<NVX_InteractObject>());
    EXPECT_EQ(cross->color, Color(1, 0, 0, 1));
    EXPECT_EQ(Find("Canvas/itemName")->GetComponent<Text>()->text, "Hall door");
    EXPECT_TRUE(Find("HallDoor")->GetComponent<NVX_InteractObject>()->raycasted);
    // The control hints fade in, so they are read after half a second, while the crosshair colour
    // and the name are checked at once.
    Run(0.5f);
    EXPECT_EQ(Find("Canvas/interactControl")->GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(Find("Canvas/InventoryOnlyControls")->GetComponent<CanvasGroup>()->alpha, 0) << "a door is no item";

    // Same bearing, but with the view raised by 60 degrees, so the ray passes over the door and
    // what the hit had set must be taken back.
    Aim(at::kHallDoor, 60);   // up at nothing
    EXPECT_FALSE(NVX_RaycastManager::raycastingObj);
    EXPECT_FALSE(Ray()->raycastedObject);
    EXPECT_EQ(Ray()->raycastedObjectType, "");
    EXPECT_EQ(cross->color, Color::White());
    EXPECT_FALSE(Find("HallDoor")->GetComponent<NVX_InteractObject>()->raycasted);

    // A firearm in hand shows the crosshair only on interactable objects.
    auto* wm = Player()->AddComponent<NVX_WeaponsManager>();
    GameObject* pistol = Engine::Current().CreateObject("Pistol", Player());
    auto* gun = pistol->AddComponent<NVX_FireWeapon>();
    wm->activeSlot = pistol;
    wm->activeItemType = usableItemType::Firegun;
    // The weapons manager was added after the ray had started, so the ray has to look up the
    // player's parts again to know of it.
    Ray()->GetPlayer();
    Frame();
    Frame();
    EXPECT_TRUE(wm->usingGun);
    // The view is still raised at nothing, so with a firearm in hand the crosshair must be hidden.
    EXPECT_EQ(Find("Canvas/Crosshair")->GetComponent<CanvasGroup>()->alpha, 0);
    Aim(at::kHallDoor);
    Frame();
    EXPECT_EQ(Find("Canvas/Crosshair")->GetComponent<CanvasGroup>()->alpha, 1);
    // The ray still points at the door, so only the aiming can be the reason for it to let go.
    gun->aiming = true;
    Frame();
    Frame();
    EXPECT_FALSE(NVX_RaycastManager::raycastingObj) << "aiming, the ray takes nothing";
}

TEST_F(RaycastManager, AMissingHighlightIsToldOnceWhenTheRayComes) {
    auto* io = Find("HallDoor")->GetComponent<NVX_InteractObject>();
    io->highlightType = highlightingType::Material;
    Aim(at::kHallDoor);
    // The ray rests on the door for half a second, and a warning given in each frame would be
    // counted many times.
    Run(0.5f);
    EXPECT_EQ(log.Count("No materials found for the highlight of the object!"), 1);
    io->highlightType = highlightingType::Light;
    // Looks away and back: the second warning must come from the ray arriving anew, with the
    // highlight type now changed.
    Aim(at::kLamp);
    Aim(at::kHallDoor);
    EXPECT_EQ(log.Count("No light found for the highlight of the object!"), 1);
}

TEST_F(RaycastManager, PropsGetTheirMessages) {
    GameObject* hall = Find("HallDoor");
    hall->GetComponent<NVX_InteractObject>()->interactableType = interactType::ClockBomb;
    auto* bomb = hall->AddComponent<NVX_ClockBomb>();
    // Far longer than the test runs, so no bomb goes off in the middle of it.
    bomb->timeToExplode = 100;
    Aim(at::kHallDoor);
    Tap("Interact");
    // Set by hand after the first press, so the second press meets a bomb known to be activated
    // and the count must stay at 1.
    bomb->activated = true;
    Tap("Interact");
    EXPECT_EQ(bomb->countdowns(), 1) << "an activated bomb is not armed again";
    Destroy(bomb);

    hall->GetComponent<NVX_InteractObject>()->interactableType = interactType::AudioPlayer;
    auto* source = hall->AddComponent<AudioSource>();
    // Otherwise the sound might start by itself, and isPlaying would not prove that the press
    // reached the component.
    source->playOnAwake = false;
    auto* radio = hall->AddComponent<NVX_PlayableAudio>();
    radio->SourceAudio = source;
    radio->Sounds = {AudioClipRef::Named("music_loop")};
    Tap("Interact");
    ASSERT_TRUE(source->isPlaying());
    Run(0.5f);
    // Half a second in, the position is well above zero; a restart would throw it back to the
    // beginning and fail the last check.
    const float into = source->time();
    EXPECT_GT(into, 0.2f);
    Tap("Interact");
    EXPECT_GE(source->time(), into) << "a sound still playing is not restarted";
}

// A bomb is set off only while none of its charges is spent, whichever behaviour carries it.
TEST_F(RaycastManager, ABombIsSetOffOnlyWhileNoneOfItsChargesIsSpent) {
    struct Case {
        const char* name;
        bool armed, barrel, barrelGoneOff;
        int countdowns;
    };
    const Case cases[] = {
        {"a fresh time bomb", false, false, false, 1},
        {"a time bomb already armed", true, false, false, 0},
        {"beside a whole barrel", false, true, false, 1},
        {"beside a barrel gone off", false, true, true, 0},
    };
    GameObject* hall = Find("HallDoor");
    hall->GetComponent<NVX_InteractObject>()->interactableType = interactType::NormalBomb;
    // The view stays on the door for the whole table; only the components on it change.
    Aim(at::kHallDoor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bomb = hall->AddComponent<NVX_ClockBomb>();
        bomb->timeToExplode = 100;
        bomb->activated = c.armed;
        NVX_ExplodingBarrel* barrel = c.barrel ? hall->AddComponent<NVX_ExplodingBarrel>() : nullptr;
        // Marks the barrel as spent without a real explosion, which could affect the door and the
        // bomb beside it.
        if (barrel) barrel->exploded = c.barrelGoneOff;
        Tap("Interact");
        EXPECT_EQ(bomb->countdowns(), c.countdowns);
        // Removed at once, not at the end of the frame, so the next case does not find two bombs
        // on the door.
        engine.DestroyImmediate(bomb);
        if (barrel) engine.DestroyImmediate(barrel);
    }
}

TEST_F(RaycastManager, TheClockAndTheGeneratorAnswerInteract) {
    GameObject* hall = Find("HallDoor");
    auto* io = hall->GetComponent<NVX_InteractObject>();
    io->interactableType = interactType::Clock;
    // The item name serves as a format: %1$s is replaced by the time, padded with zeros, so 3 and
    // 7 become 03:07.
    io->ItemName = "IT IS %1$s";
    auto* clock = hall->AddComponent<NVX_Clock>();
    clock->startHour = 3;
    clock->startMinute = 7;
    Aim(at::kHallDoor);
    Tap("Interact");
    EXPECT_EQ(messages->Count("IT IS 03:07"), 1);

    engine.CreateObject("Clown")->AddComponent<ScaryClownAI>();
    io->interactableType = interactType::PowerGenerator;
    auto* generator = hall->AddComponent<NVX_PowerGenerator>();
    // Earlier alerts must not count, since the single clown has to give exactly one line for the
    // generator.
    Log::Clear();
    Tap("Interact");
    EXPECT_TRUE(generator->isWorking);
    EXPECT_EQ(log.Count("Alerting Sounds"), 1);
}

TEST_F(RaycastManager, ASecurityMonitorTakesTheViewUntilInteractAgain) {
    GameObject* monitor = Find("HallDoor");
    monitor->GetComponent<NVX_InteractObject>()->interactableType = interactType::SecurityMonitor;
    GameObject* eye = engine.CreateObject("MonitorCamera", monitor);
    auto* cam = eye->AddComponent<Camera>();
    // Both the camera and its object are off, so the monitor has to switch on the two of them to
    // give a picture.
    cam->SetEnabled(false);
    eye->SetActive(false);
    // Taken along with inactive children; the player has two, and leaving one running would still
    // turn the view while he watches.
    auto looks = Player()->GetComponentsInChildren<NVX_MouseLook>(true);
    ASSERT_EQ(looks.size(), 2u);
    Aim(at::kHallDoor);
    Tap("Interact");
    EXPECT_TRUE(NVX_RaycastManager::UsingSecurityCam);
    EXPECT_TRUE(cam->enabled() && eye->activeSelf());
    EXPECT_FALSE(Player()->GetComponent("FirstPersonController")->enabled());
    for (auto* l : looks) EXPECT_FALSE(l->enabled());
    EXPECT_EQ(Find("Canvas/Crosshair")->GetComponent<CanvasGroup>()->alpha, 0);
    Tap("Interact");
    EXPECT_FALSE(NVX_RaycastManager::UsingSecurityCam);
    EXPECT_FALSE(cam->enabled());
    EXPECT_TRUE(Player()->GetComponent("FirstPersonController")->enabled());
    for (auto* l : looks) EXPECT_TRUE(l->enabled());
}

TEST_F(RaycastManager, WithAGunInHandExaminingPutsItDownAndBringsItBack) {
    auto* wm = Player()->AddComponent<NVX_WeaponsManager>();
    wm->activeItemType = usableItemType::Shotgun;
    auto* sway = Cam()->AddComponent<TiltWeapon>();
    Frame();
    auto* clips = Find("Player/CamHolder")->GetComponent<ClipPlayer>();
    for (const char* name : {"PutDownForExamination", "RestoreAfterExamination"}) {
        // The clips are empty but half a second long, so each is still playing when it is asked
        // for right after the tap.
        auto clip = std::make_shared<AnimationClip>();
        clip->length = 0.5f;
        clips->AddClip(clip, name);
    }
    Aim(at::kCellarKey);
    Tap("View");
    EXPECT_TRUE(clips->IsPlaying("PutDownForExamination"));
    // The sway has to stop while the gun is put down and start again with the restoring clip.
    EXPECT_FALSE(sway->enabled());
    Tap("View");
    EXPECT_TRUE(clips->IsPlaying("RestoreAfterExamination"));
    EXPECT_TRUE(sway->enabled());
}

// The lock of a door dragged by hand, as the kit's draggable door would carry it.
class DragLock : public Behaviour, public DoorLock {
    ENG_CLASS(DragLock, Behaviour)
public:
    SafeMode TypeOfSafe = SafeMode::Open;
    int clips = 0;
    // The lock mode can be had in two ways, through this interface or through the bound field;
    // both read TypeOfSafe and so cannot disagree.
    SafeMode LockMode() const override { return TypeOfSafe; }
    // The clip itself is ignored; only the number of calls matters to the test.
    void PlayAudioClip(const AudioClipRef&) { ++clips; }
};
ENG_REGISTER(DragLock)
void DragLock::Bind(ClassBuilder<DragLock>& c) {
    BindSafeMode(c);
    c.field("TypeOfSafe", &DragLock::TypeOfSafe).op("PlayAudioClip", &DragLock::PlayAudioClip);
}

TEST_F(RaycastManager, ADraggableDoorFollowsTheViewUnlessLockedAndIsDroppedWhenPulledTooFar) {
    // The shed door takes the key's place in the room, so aiming at the key's bearing meets the
    // door.
    engine.DestroyImmediate(Find("CellarKey"));
    GameObject* door = engine.CreateObject("ShedDoor");
    door->transform().SetPosition({0, 1.7f, 1.2f});
    door->AddComponent<BoxCollider>()->size = Vec3(0.3f);
    auto* body = door->AddComponent<Rigidbody>();
    // Held still until it is grabbed; the check further down that it is no longer kinematic shows
    // that the grab set it free.
    body->isKinematic = true;
    body->useGravity = false;
    door->AddComponent<NVX_InteractObject>()->interactableType = interactType::Door;
    auto* lock = door->AddComponent<DragLock>();
    lock->TypeOfSafe = SafeMode::Locked;
    Aim(at::kCellarKey);
    Input::Script().Press("Interact");
    Run(0.3f);
    EXPECT_FALSE(Ray()->isObjectHeld);
    EXPECT_EQ(messages->Count("IT'S LOCKED"), 1);
    // One sound in 0.3 s of holding: the refusal comes once for the press here too.
    EXPECT_EQ(lock->clips, 1);
    // The button has to come up before the lock is opened, so that the next try is a new press.
    Input::Script().Release("Interact");
    Run(0.1f);

    lock->TypeOfSafe = SafeMode::Open;
    Input::Script().Press("Interact");
    Run(0.3f);
    ASSERT_TRUE(Ray()->isObjectHeld);
    EXPECT_EQ(Ray()->objectHeld.get(), door);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(Ray()->distance, 2) << "held at the door distance";
    EXPECT_EQ(Ray()->maxDistanceGrab, 3);
    // It started at 1.2, so the door has really moved towards the hold distance of 2 and is not
    // merely marked as held.
    EXPECT_GT(door->transform().position().z, 1.3f) << "pulled out to the hold distance";
    // Steps back so far that the door, beyond z 1.3, is over 7 units away, more than twice the
    // grab distance of 3.
    Player()->transform().SetPosition({0, 1, -6});
    Run(0.2f);
    EXPECT_FALSE(Ray()->isObjectHeld) << "dropped beyond its grab distance";
    Input::Script().Release("Interact");
}

}  // namespace

// A player who dies reading a note, at a monitor or with an item held up lets go of them: the
// note's panel fades, the monitor's view goes off and the item goes back where it lay.
struct RaycastManagerDeath : InventoryRoom {
    // The object named by aim is taken up with button, then the player is destroyed and the room
    // is checked without him. With monitor set, HallDoor first becomes a security monitor; its
    // camera hangs on the door and so outlives the player.
    void DieHolding(float aim, const char* button, bool monitor) {
        Camera* cam = nullptr;
        if (monitor) {
            GameObject* m = Find("HallDoor");
            m->GetComponent<NVX_InteractObject>()->interactableType = interactType::SecurityMonitor;
            cam = engine.CreateObject("MonitorCamera", m)->AddComponent<Camera>();
            cam->SetEnabled(false);
        }
        // Noted before aiming, since the key leaves this place once it is examined.
        const Vec3 keyAt = Find("CellarKey")->transform().position();
        Aim(aim);
        Tap(button);
        Run(0.5f);
        // Without this, a press that took up nothing would let the checks after the death pass for
        // no reason.
        ASSERT_TRUE(NVX_RaycastManager::ReadingPaper || NVX_RaycastManager::UsingSecurityCam ||
                    NVX_RaycastManager::ExaminingObject)
            << log.Dump();
        Destroy(Player());
        // Time for the panel to fade and for the rest of the letting go, which has to happen
        // without a living player.
        Run(0.5f);
        EXPECT_FALSE(NVX_RaycastManager::ReadingPaper || NVX_RaycastManager::UsingSecurityCam ||
                     NVX_RaycastManager::ExaminingObject);
        EXPECT_EQ(Find("Canvas/NotePanel")->GetComponent<CanvasGroup>()->alpha, 0);
        if (cam) EXPECT_FALSE(cam->enabled());
        // Checked in the note and monitor cases as well, where the key was never lifted and must
        // simply not have moved.
        EXPECT_EQ(Find("CellarKey")->transform().position(), keyAt);
    }
};

TEST_F(RaycastManagerDeath, ReadingANote) { DieHolding(at::kNote, "View", false); }
TEST_F(RaycastManagerDeath, AtAMonitor) { DieHolding(at::kHallDoor, "Interact", true); }
TEST_F(RaycastManagerDeath, ExaminingAnItem) { DieHolding(at::kCellarKey, "View", false); }
