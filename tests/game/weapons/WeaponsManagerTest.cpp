/*
 * Checks the switching of weapons frame by frame: a key starts a put-away of what is in hand, the
 * slot is cleared when that ends, and the next weapon is recorded once its draw is done. Most
 * tests press a key, run to just before or just after a clip's end, and compare the manager's
 * slot, type and switching flag with the gun's own state. Some call the guns or the flashlight
 * directly, to reach overlaps that the keys would refuse. The rest cover the hit marker and the
 * aiming blur, which the manager also runs.
 */
#include "tests/game/weapons/WeaponWorld.h"

#include "engine/render/ImageEffect.h"
#include "engine/ui/GUI.h"

using namespace eng;
using namespace weapontest;

namespace {
using Manager = World;

TEST_F(Manager, FromEmptyHandsASlotIsReadyAfterAFrameAndItsDrawTime) {
    EXPECT_FLOAT_EQ(shotgun->GetComponent<NVX_UsableItemId>()->drawTime, kDraw) << "measured from the draw clip";
    Key(KeyCode::Alpha1);
    EXPECT_TRUE(hands->switching);
    EXPECT_TRUE(log.Contains("Checking Flash Light"));
    EXPECT_EQ(hands->activeItemSlot, 0);
    Frame();   // the flashlight wait of 0 lasts a frame, then the draw starts
    EXPECT_TRUE(shotgun->IsDraw);
    // The draw is 32 frames long. This runs 30 of them and the next run adds 3, so the two checks
    // close in on its end from both sides.
    Run(kDraw - 2 * kDt);
    EXPECT_EQ(hands->activeItemSlot, 0) << "not before its draw time";
    EXPECT_TRUE(hands->switching);
    Run(3 * kDt);
    EXPECT_EQ(hands->activeItemSlot, 1);
    EXPECT_EQ(hands->activeItemType, usableItemType::Shotgun);
    EXPECT_EQ(hands->activeSlot.get(), &shotgun->gameObject());
    EXPECT_FALSE(hands->switching);
    EXPECT_TRUE(hands->usingGun);
    EXPECT_TRUE(shotgun->selected);
}

TEST_F(Manager, AHandOverPutsAwayForTheUndrawClipThenDrawsTheOther) {
    Hold(1);
    Key(KeyCode::Alpha2);
    EXPECT_TRUE(hands->switching);
    EXPECT_EQ(hands->switchFrom, 1);
    EXPECT_TRUE(shotgun->IsPutdown);
    EXPECT_EQ(hands->activeItemSlot, 1) << "still recorded while it goes away";
    // The undraw clip is 16 frames; the seventeenth lets the manager act on its end. The pistol's
    // draw begins a frame later, which is why the hands are briefly empty in between.
    Run(kUndraw + kDt);
    EXPECT_EQ(hands->activeItemSlot, 0) << "cleared after the undraw clip";
    EXPECT_EQ(hands->activeItemType, usableItemType::None);
    Run(kDt);
    EXPECT_TRUE(hands->switching) << "the pistol's draw";
    EXPECT_TRUE(pistol->isSwitching);
    Run(kDraw + kDt);
    EXPECT_EQ(hands->activeItemSlot, 2);
    EXPECT_EQ(hands->activeItemType, usableItemType::Firegun);
    EXPECT_FALSE(shotgun->selected);
    EXPECT_TRUE(pistol->selected);
}

TEST_F(Manager, TheKeyOfTheSlotInHandOrOfAnEmptySlotLeavesTheHandsEmpty) {
    // Each round ends with empty hands, which the next one needs: with slot 1 still in hand,
    // Hold(1) would put it away instead of drawing it.
    for (KeyCode k : {KeyCode::Alpha1, KeyCode::Alpha3}) {
        Hold(1);
        Key(k);
        // Waits through a possible draw as well, so a weapon wrongly drawn after the put-away
        // would be seen.
        Run(kUndraw + kDraw + 0.2f);
        EXPECT_EQ(hands->activeItemSlot, 0);
        EXPECT_EQ(hands->activeItemType, usableItemType::None);
        EXPECT_FALSE(hands->switching);
        EXPECT_FALSE(shotgun->selected);
        EXPECT_FALSE(hands->usingGun);
    }
}

TEST_F(Manager, KeysOneAndTwoInOneFrameChooseSlotOne) {
    // Both keys are set before the single frame runs, so the manager sees them together and has to
    // choose.
    Input::Script().Key(KeyCode::Alpha1, true);
    Input::Script().Key(KeyCode::Alpha2, true);
    Frame();
    Input::Script().Reset();
    Run(kDraw + 0.2f);
    EXPECT_EQ(hands->activeItemSlot, 1);
}

TEST_F(Manager, KeysAreIgnoredWhileAnythingHoldsThePlayer) {
    struct Case {
        const char* name;
        bool* flag;
    };
    const Case cases[] = {{"examining", &NVX_RaycastManager::ExaminingObject},
                          {"at a monitor", &NVX_RaycastManager::UsingSecurityCam},
                          {"reading", &NVX_RaycastManager::ReadingPaper},
                          {"paused", &NVX_PauseManager::GamePaused},
                          {"in the inventory", &NVX_InventoryManager::inventoryOpen}};
    for (const Case& c : cases) {
        *c.flag = true;
        Key(KeyCode::Alpha1);
        // Longer than a whole draw, so a key that was taken in spite of the flag would have put
        // the shotgun in hand by the check.
        Run(kDraw + 0.2f);
        EXPECT_EQ(hands->activeItemSlot, 0) << c.name;
        EXPECT_FALSE(hands->switching) << c.name;
        *c.flag = false;
    }
    // Switching: a second key during a hand-over is not taken.
    Key(KeyCode::Alpha1);
    // The second key comes a frame after the first, while the switch is still under way.
    Key(KeyCode::Alpha2);
    Run(kDraw + 0.2f);
    EXPECT_EQ(hands->activeItemSlot, 1);
    // Reloading.
    shotgun->currentAmmo = 2;
    // Two shells in a magazine of five leave room for a reload, and the manager's flag is checked
    // two frames after the press.
    Tap("WeaponReload");
    Frame();
    Frame();
    ASSERT_TRUE(hands->reloadingGun);
    Key(KeyCode::Alpha2);
    // Longer than the 0.25 s undraw, so an accepted key would already have cleared the slot.
    Run(0.3f);
    EXPECT_EQ(hands->activeItemSlot, 1);
    EXPECT_FALSE(hands->switching);
}

// A gun put away during its reload (the flashlight's draw, or the inventory taking it) must not
// leave reloadingGun set with nothing in hand: the keys would be dead for the rest of the day.
TEST_F(Manager, AGunPutAwayDuringItsReloadLeavesTheKeysAlive) {
    Hold(1);
    shotgun->currentAmmo = 1;
    Tap("WeaponReload");
    Frame();
    Frame();
    ASSERT_TRUE(hands->reloadingGun);
    // Called directly because the keys are ignored during a reload. With 0 there is no slot to
    // draw afterwards, and the hands end up empty.
    hands->undraw(0);
    Run(kUndraw + 0.1f);
    ASSERT_EQ(hands->activeItemSlot, 0);
    // The gun's own flag and the manager's part ways here: the reload goes on in the holster, but
    // it no longer counts for the hands.
    EXPECT_TRUE(shotgun->reloading) << "its reload runs on to its end";
    EXPECT_FALSE(hands->reloadingGun);
    Key(KeyCode::Alpha2);
    Run(kDraw + 0.2f);
    EXPECT_EQ(hands->activeItemSlot, 2);
}

TEST_F(Manager, AFlashlightInUseGoesAwayBeforeADrawAndTheDrawWaitsForIt) {
    torch->DrawFlashlight();
    // One second is more than the flashlight's DrawLenght of 0.6, so it is fully out before the
    // key is pressed.
    Run(1);
    ASSERT_TRUE(torch->usingFlashlight);
    Key(KeyCode::Alpha1);
    // The flag drops in the frame of the key, although putting the flashlight away takes another
    // 0.5 s; the shotgun's draw has to wait for that time and not for the flag.
    EXPECT_FALSE(torch->usingFlashlight);
    Run(torch->UndrawLenght - 2 * kDt);
    EXPECT_FALSE(shotgun->IsDraw) << "waits the flashlight's UndrawLenght";
    Run(3 * kDt);
    EXPECT_TRUE(shotgun->IsDraw);
}

TEST_F(Manager, TheHitMarkerShowsAfterAHitAndFadesOverASecond) {
    // The size of 32 by 32 is what picks the marker out of the recorded draws further down.
    hands->hitmarker = TextureRef("Hit", Texture::Solid("Hit", 32, 32, Color::White()));
    hands->HitMarker();
    // The marker waits 0.05 s, or 3.2 frames. This runs 2 frames and the next run 2 more, so the
    // second check falls just after it appears, still close to full opacity.
    Run(0.05f - kDt);
    EXPECT_LE(hands->alphaHit, 0);
    Run(2 * kDt);
    EXPECT_NEAR(hands->alphaHit, 1, 2 * kDt);
    Run(0.5f);
    EXPECT_NEAR(hands->alphaHit, 0.5f, 3 * kDt);
    // Given while the first marker is half faded: the value must climb back to 1 instead of fading
    // on from 0.5.
    hands->HitMarker();   // a second hit restarts it
    Run(0.05f + kDt);
    EXPECT_NEAR(hands->alphaHit, 1, 2 * kDt);
    Run(1.0f);
    EXPECT_LE(hands->alphaHit, 0.0f);
    // Drawn at the centre, 32 pixels square, in every pass.
    bool drawn = false;
    for (const Draw2D& d : GUI::Record())
        if (d.kind == Draw2D::Kind::Texture && d.rect.width == 32 && d.rect.height == 32)
            drawn = d.rect.x == float(Screen::width / 2 - 16) && d.rect.y == float(Screen::height / 2 - 16);
    EXPECT_TRUE(drawn);
}

TEST_F(Manager, AimingTurnsTheTiltShiftBlurOn) {
    auto* blur = Find("Player/Camera")->GetComponent<ImageEffect>();
    Hold(1);
    EXPECT_FALSE(blur->enabled());
    // Press holds the button down until Release, unlike Tap, because aiming lasts as long as the
    // button is held.
    Input::Script().Press("WeaponAim");
    Run(0.1f);
    EXPECT_TRUE(hands->aiming);
    EXPECT_TRUE(blur->enabled());
    Input::Script().Release("WeaponAim");
    Run(0.1f);
    EXPECT_FALSE(hands->aiming);
    EXPECT_FALSE(blur->enabled());
}

// A put-away during the draw must not leave the holstered gun ready to fire beside the weapon in
// hand; neither must one during a mode switch.
TEST_F(Manager, APutAwayDuringADrawOrAModeSwitchLeavesNoGunReady) {
    // The guns are driven directly, past the manager, so that their draws and put-aways overlap.
    // Each is put away 0.25 s into a 0.5 s draw, and the long wait that follows lets the abandoned
    // draw reach the moment when it would have marked the gun ready.
    shotgun->DrawGun();
    Run(kDraw / 2);
    shotgun->PutdownGun();
    pistol->DrawGun();
    Run(kDraw / 2);
    pistol->PutdownGun();
    Run(kDraw + kUndraw + 0.2f);
    EXPECT_FALSE(shotgun->selected);
    EXPECT_FALSE(pistol->selected);
    EXPECT_FALSE(pistol->itemActive);

    Hold(2);
    Input::Script().Key(KeyCode::P, true);
    Frame();
    Input::Script().Key(KeyCode::P, false);
    // Asserted so that the put-away is sure to fall within the 0.3 s mode switch; otherwise the
    // test would pass without trying that case.
    ASSERT_TRUE(pistol->Animations.state_Switch);
    pistol->PutdownGun();
    Run(kSwitch + kUndraw + 0.2f);
    EXPECT_FALSE(pistol->selected);
    // Taken before the shot because the count runs over the whole log.
    const int alerts = Alerts();
    Tap("WeaponShoot");
    Run(0.2f);
    EXPECT_EQ(Alerts(), alerts) << "a holstered gun neither fires nor alerts";
    // Still the full magazine of 12, so the shot was not spent silently either.
    EXPECT_EQ(pistol->bulletsLeft, 12);
}

}  // namespace
