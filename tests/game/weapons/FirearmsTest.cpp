/*
 * Drives a pistol and a pump shotgun with scripted input and checks ammunition, alerts, damage,
 * spread, HUD and pooled effects. Pistol and Shotgun are two names for the same World fixture, so
 * both guns exist in every test; Hold(2) takes the pistol and Hold(1) the shotgun. Most tests
 * press or tap a button, run for a known clip length or delay with a small margin and then compare
 * counters. Effects such as bullet marks come from a shared EffectPool, which is asked how many
 * instances exist and how many are shown.
 */
#include "tests/game/weapons/WeaponWorld.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/GUI.h"
#include "engine/scene/SceneFile.h"
#include "game/inventory/NVX_InventorySlot.h"
#include "game/weapons/EffectPool.h"

using namespace eng;
using namespace weapontest;

namespace {
using Pistol = World;
using Shotgun = World;

// ---- fire weapon ------------------------------------------------------------------------------

TEST_F(Pistol, PSwitchesToTheSecondModeAfterTheSwitchClipAndBackToTheFirst) {
    // Set apart from the first mode's rate, so that the change of mode also shows in fireRate.
    pistol->fireRateSecondMode = 0.25f;
    Hold(2);
    Input::Script().Key(KeyCode::P, true);
    Frame();
    Input::Script().Key(KeyCode::P, false);
    EXPECT_TRUE(pistol->Animations.state_Switch);
    EXPECT_FALSE(pistol->selected) << "no input while the mode switches";
    // The mode changes only when the clip has run out, not on the key press.
    EXPECT_EQ(pistol->currentMode, fireMode::SEMI);
    Run(kSwitch + 0.05f);
    EXPECT_EQ(pistol->currentMode, fireMode::AUTO);
    EXPECT_FLOAT_EQ(pistol->fireRate, 0.25f);
    EXPECT_TRUE(pistol->selected);
    Input::Script().Key(KeyCode::P, true);
    Frame();
    Input::Script().Key(KeyCode::P, false);
    Run(kSwitch + 0.05f);
    EXPECT_EQ(pistol->currentMode, fireMode::SEMI);
    EXPECT_FLOAT_EQ(pistol->fireRate, pistol->fireRateFirstMode);
}

TEST_F(Pistol, TheSniperScopeHidesTheGunAfterTheAimAndShowsItAgainOnLeaving) {
    pistol->aimMode = Aim::Sniper;
    pistol->aimPosition = {0, -0.1f, 0.2f};
    auto* model = engine.scene().FindPath("Player/Camera/Pistol/Model", true);
    auto* mesh = model->AddComponent<MeshRenderer>();
    Hold(2);
    Input::Script().Press("WeaponAim");
    Frame();
    EXPECT_TRUE(pistol->aiming);
    EXPECT_FALSE(pistol->inScope);
    // aimSpeed is a duration in seconds here, not a speed: the scope appears once it has passed.
    Run(pistol->aimSpeed + 0.05f);
    EXPECT_TRUE(pistol->inScope);
    EXPECT_FALSE(mesh->enabled()) << "the scope hides the gun";
    EXPECT_NEAR(glm::length(pistol->transform().localPosition() - pistol->aimPosition), 0, 1e-4f);
    Input::Script().Release("WeaponAim");
    // Leaving the scope shows the gun again in the first frame after release, while the move back
    // to the hip takes another aimSpeed.
    Frame();
    EXPECT_FALSE(pistol->aiming);
    EXPECT_FALSE(pistol->inScope);
    EXPECT_TRUE(mesh->enabled());
    Run(pistol->aimSpeed + 0.05f);
    EXPECT_NEAR(glm::length(pistol->transform().localPosition() - pistol->hipPosition), 0, 1e-4f) << "back at the hip";
}

TEST_F(Shotgun, TheAttachmentKeyTogglesTheLaserAfterTheSwitchClip) {
    auto* laser = engine.scene().CreateObject("Laser");
    laser->SetActive(false);
    for (NVX_PumpShotgun* gun : {shotgun}) {
        gun->hasLaser = true;
        gun->laserObj = {laser};
    }
    // The laser switches after this clip, so each tap below is followed by kSwitch and a small
    // margin.
    AddClips(shotgun->Animations.shotgunAnims.get(), {{"Switch", kSwitch}});
    Hold(1);
    Tap("WeaponAttachment");
    EXPECT_TRUE(shotgun->Animations.state_Switch);
    // Still off while the clip plays; the toggle comes at its end.
    EXPECT_FALSE(laser->activeSelf());
    Run(kSwitch + 0.05f);
    EXPECT_TRUE(shotgun->usingLaser);
    EXPECT_TRUE(laser->activeSelf());
    Tap("WeaponAttachment");
    Run(kSwitch + 0.05f);
    EXPECT_FALSE(shotgun->usingLaser);
    EXPECT_FALSE(laser->activeSelf());
}

TEST_F(Pistol, TheAttachmentKeyTogglesTheTacticalLight) {
    auto* light = engine.scene().CreateObject("TacticalLight");
    light->SetActive(false);
    pistol->hasTacticalLight = true;
    pistol->tacticallightObj = {light};
    Hold(2);
    Tap("WeaponAttachment");
    Run(kSwitch + 0.05f);
    EXPECT_TRUE(pistol->usingTacticalLight);
    EXPECT_TRUE(light->activeSelf());
}

TEST_F(Pistol, SemiFiresOncePerPressHoweverLongItIsHeld) {
    Hold(2);
    Input::Script().Press("WeaponShoot");
    // Half a second is several times the fire rate, so a repeating trigger would have used more
    // than one bullet.
    Run(0.5f);
    Input::Script().Release("WeaponShoot");
    Frame();
    EXPECT_EQ(pistol->bulletsLeft, 11);
    EXPECT_EQ(Alerts(), 1);
    EXPECT_TRUE(log.Contains("Shoot 3"));
}

TEST_F(Pistol, AutoFiresEveryFireRateWhileHeldAndAlertsFromTheFirstFrame) {
    pistol->firstMode = fireMode::AUTO;
    pistol->currentMode = fireMode::AUTO;
    Hold(2);
    Input::Script().Press("WeaponShoot");
    Frame();
    EXPECT_EQ(pistol->bulletsLeft, 11);
    EXPECT_GE(Alerts(), 1) << "the frame the trigger goes down alerts";
    // The press frame counts too, which makes 32 frames, or 0.5 s, in all. Shots every seventh
    // frame fall on frames 0, 7, 14, 21 and 28, the five expected below.
    Run(0.5f - kDt);
    Input::Script().Release("WeaponShoot");
    Frame();
    // 0.1 s apart over half a second (frames are 1/64 s, so a shot every seventh frame).
    EXPECT_NEAR(12 - pistol->bulletsLeft, 5, 1);
    // Two alerts in the press frame and one in each of the other 31 held frames make 33.
    EXPECT_EQ(Alerts(), 2 + 31) << "twice in the press frame, then every frame the trigger is held";
}

TEST_F(Pistol, ABurstFiresItsShotsBurstTimeApartAndNoClickWithFewerBullets) {
    pistol->firstMode = fireMode::BURST;
    pistol->currentMode = fireMode::BURST;
    // An eighth of a second is exactly eight frames, so each run below ends on the frame of the
    // next shot.
    pistol->burstTime = 0.125f;
    Hold(2);
    Tap("WeaponShoot");
    EXPECT_EQ(pistol->bulletsLeft, 11);
    EXPECT_TRUE(pistol->bursting);
    Run(0.125f);
    EXPECT_EQ(pistol->bulletsLeft, 10);
    Run(0.125f);
    EXPECT_EQ(pistol->bulletsLeft, 9);
    // The burst stays marked for a while after its third shot, so the flag is checked only after a
    // further wait.
    Run(0.2f);
    EXPECT_FALSE(pistol->bursting);
    // Two left: two shots, the planned waits, no empty click inside the burst.
    pistol->bulletsLeft = 2;
    Run(0.2f);
    Tap("WeaponShoot");
    // Longer than three waits of 0.125 s, so the whole planned burst is over before the checks.
    Run(0.5f);
    EXPECT_EQ(pistol->bulletsLeft, 0);
    // playing is the flag that the empty click raises, so false means that the missing third shot
    // made no sound.
    EXPECT_FALSE(pistol->playing);
}

TEST_F(Pistol, AnEmptyMagazineOnlyClicksAndAlertsNobody) {
    // 800 samples at 8000 a second make a click of 0.1 s.
    pistol->Sounds.soundEmpty = AudioClipRef("Click", AudioClip::Create("Click", 1, 8000, std::vector<float>(800, 0.1f)));
    Hold(2);
    pistol->bulletsLeft = 1;
    Tap("WeaponShoot");
    EXPECT_EQ(pistol->bulletsLeft, 0);
    EXPECT_EQ(Alerts(), 0) << "the shot that empties the magazine alerts nobody";
    EXPECT_FALSE(pistol->isFiring);
    // Waits out the fire rate, so that the second press is decided by the empty magazine alone.
    Run(0.2f);
    Tap("WeaponShoot");
    EXPECT_TRUE(pistol->playing) << "the empty click";
    EXPECT_EQ(Alerts(), 0);
    // The sum comes to 1000 less the damage of one shot.
    EXPECT_EQ(clown->Health, 1000 - 2 * pistol->damage + pistol->damage) << "only the one real shot hit";
}

TEST_F(Pistol, AReloadThrowsAwayWhatIsLeftAndUsesAWholeMagazine) {
    Hold(2);
    pistol->bulletsLeft = 4;
    Tap("WeaponReload");
    EXPECT_TRUE(pistol->reloading);
    // The reload is complete a quarter of a second before its clip length; two frames are added as
    // margin.
    Run(kReload - 0.25f + 2 * kDt);
    EXPECT_FALSE(pistol->reloading);
    // The four bullets left are lost and not added on top. One of the three magazines is spent.
    EXPECT_EQ(pistol->bulletsLeft, 12);
    EXPECT_EQ(pistol->magazines, 2);
}

TEST_F(Pistol, TheSpreadGrowsWhileFiringAndRecoversToItsFloor) {
    pistol->firstMode = fireMode::AUTO;
    pistol->currentMode = fireMode::AUTO;
    Hold(2);
    // triggerTime holds the current inaccuracy and rests at the floor for the way the gun is held.
    EXPECT_FLOAT_EQ(pistol->triggerTime, 1.5f) << "the hip floor";
    Input::Script().Press("WeaponShoot");
    Run(0.25f);
    EXPECT_GT(pistol->triggerTime, 1.5f);
    EXPECT_LE(pistol->triggerTime, 5.0f) << "capped";
    Input::Script().Release("WeaponShoot");
    Run(0.5f);
    EXPECT_FLOAT_EQ(pistol->triggerTime, 1.5f);
    // A floor above the cap wins.
    pistol->AccuracySettings.baseInaccuracyHIP = 7;
    // A floor of 7 against a cap of 5 ends at 7, so the floor has to be applied after the cap.
    Run(0.1f);
    EXPECT_FLOAT_EQ(pistol->triggerTime, 7);
}

TEST_F(Pistol, TheHudShowsAmmunitionRedAtAFifthAndTheMode) {
    Engine::Current().CreateObject("ammoCount")->AddComponent<Text>();
    Engine::Current().CreateObject("fireMode")->AddComponent<Text>();
    pistol->text_ammoCount = Find("ammoCount")->GetComponent<Text>();
    pistol->text_fireMode = Find("fireMode")->GetComponent<Text>();
    Hold(2);
    // Bullets in the magazine first, then the spare magazines.
    EXPECT_EQ(pistol->text_ammoCount->text, "12 / 3");
    EXPECT_EQ(pistol->text_fireMode->text, "SEMI");
    pistol->bulletsLeft = 5;   // 12 / 2.5 = 4.8
    Frame();
    EXPECT_EQ(pistol->text_ammoCount->color, Color::White());
    // Four is the first whole count under the limit of 4.8; five was still white.
    pistol->bulletsLeft = 4;
    Frame();
    EXPECT_EQ(pistol->text_ammoCount->color, Color(1, 0, 0, 1));
}

TEST_F(Pistol, TheCrosshairArmsMoveApartWithTheInaccuracy) {
    auto arms = Texture::Solid("CrossH", 8, 2, Color::White());
    // Both arm directions share one texture name, so the lookup below depends on the right arm
    // being drawn first.
    pistol->crosshairFirstModeHorizontal = TextureRef("CrossH", arms);
    pistol->crosshairFirstModeVertical = TextureRef("CrossH", arms);
    Hold(2);
    // Returns the x of the first draw with that texture, or -1 if the crosshair was not drawn at
    // all.
    auto rightArmX = [] {
        float x = -1;
        for (const Draw2D& d : GUI::Record())
            if (d.kind == Draw2D::Kind::Texture && d.texture == "CrossH") return d.rect.x;
        return x;
    };
    const float W = float(Screen::width);
    // At the hip triggerTime is 1.5, which adds 9 pixels. On a screen 1920 wide that gives (8 +
    // 1920) / 2 + 9 = 973.
    EXPECT_FLOAT_EQ(rightArmX(), (8 + W) * 0.5f + pistol->triggerTime * 6);
}

// ---- pump shotgun ------------------------------------------------------------------------------

TEST_F(Shotgun, OneShellIsTenPelletsEachARayWithFullDamageAndItsOwnHitMarker) {
    Hold(1);
    const int ammo = shotgun->currentAmmo;
    Tap("WeaponShoot");
    EXPECT_EQ(shotgun->currentAmmo, ammo - 1);
    // All ten pellets hit the one target, which leaves 750 health.
    EXPECT_FLOAT_EQ(clown->Health, 1000 - 10 * 25) << "ten pellets of 25";
    // The alert belongs to the shell, not to its pellets.
    EXPECT_EQ(Alerts(), 1);
    EXPECT_TRUE(log.Contains("Shot Shot Shot"));
    Run(0.1f);
    EXPECT_NEAR(hands->alphaHit, 1, 0.1f);
}

TEST_F(Shotgun, EveryShotAlertsBeforeItFiresEvenTheLastShell) {
    Hold(1);
    shotgun->currentAmmo = 1;
    Tap("WeaponShoot");
    EXPECT_EQ(shotgun->currentAmmo, 0);
    // Unlike the pistol, whose last bullet alerts nobody, the shotgun alerts before the shell is
    // counted off.
    EXPECT_EQ(Alerts(), 1);
    Run(0.3f);
    Tap("WeaponShoot");
    EXPECT_EQ(Alerts(), 1) << "an empty tube only clicks";
    EXPECT_TRUE(shotgun->playing);
}

TEST_F(Shotgun, HoldingTheTriggerFiresOnce) {
    Hold(1);
    Input::Script().Press("WeaponShoot");
    Run(0.6f);
    Input::Script().Release("WeaponShoot");
    Frame();
    // One shell gone from a tube of five.
    EXPECT_EQ(shotgun->currentAmmo, 4);
}

TEST_F(Shotgun, AReloadInsertsShellByShellAndTheTriggerDoesNotBreakIt) {
    Hold(1);
    shotgun->currentAmmo = 2;
    shotgun->ammoLeft = 10;
    Tap("WeaponReload");
    EXPECT_TRUE(shotgun->reloading);
    // The end is planned when the reload begins: five less the two loaded makes three inserts
    // between the start and end clips.
    EXPECT_FLOAT_EQ(shotgun->nextReloadTime - Time::time, kReloadStart + 3 * kInsert + kReloadEnd);
    // The wait for the start clip is cut by 0.1 s, so the first shell is in after that, one insert
    // and a frame.
    Run(kReloadStart - 0.1f + kInsert + kDt);
    EXPECT_EQ(shotgun->currentAmmo, 3);
    // A trigger press while reloading: no shot, no alert, the reload goes on.
    const int alerts = Alerts();
    Tap("WeaponShoot");
    EXPECT_EQ(Alerts(), alerts);
    EXPECT_TRUE(shotgun->reloading);
    Run(kInsert);
    EXPECT_EQ(shotgun->currentAmmo, 4);
    Run(kInsert + kReloadEnd);
    EXPECT_EQ(shotgun->currentAmmo, 5);
    // Three shells moved from the reserve of ten into the tube.
    EXPECT_EQ(shotgun->ammoLeft, 7);
    EXPECT_FALSE(shotgun->reloading);
}

TEST_F(Shotgun, AReloadWithOneShellInReserveStillBlocksShotsUntilThePlannedEnd) {
    Hold(1);
    shotgun->currentAmmo = 2;
    // The tube lacks three shells but only one can be inserted, which sets the actual end of the
    // reload apart from the planned one.
    shotgun->ammoLeft = 1;
    Tap("WeaponReload");
    Run(kReloadStart + kInsert + kReloadEnd);
    EXPECT_FALSE(shotgun->reloading);
    EXPECT_EQ(shotgun->currentAmmo, 3);
    // Two inserts that never happen are still in the plan, so reloading is already false while
    // shots stay blocked.
    EXPECT_LT(Time::time, shotgun->nextReloadTime);
    Tap("WeaponShoot");
    EXPECT_EQ(shotgun->currentAmmo, 3) << "planned for three inserts";
    // Runs one frame past the planned end, where a shot is allowed again.
    Run(shotgun->nextReloadTime - Time::time + kDt);
    Tap("WeaponShoot");
    EXPECT_EQ(shotgun->currentAmmo, 2);
}

TEST_F(Shotgun, AReloadIsRefusedWhileAimingWithAFullTubeOrNoReserve) {
    Hold(1);
    Tap("WeaponReload");
    EXPECT_FALSE(shotgun->reloading) << "full tube";
    // Each case leaves a single reason for the refusal. Here the tube has room but the reserve is
    // empty; in the last case there is both room and reserve, so only aiming can stop it.
    shotgun->currentAmmo = 3;
    shotgun->ammoLeft = 0;
    Tap("WeaponReload");
    EXPECT_FALSE(shotgun->reloading) << "no reserve";
    shotgun->ammoLeft = 4;
    Input::Script().Press("WeaponAim");
    Run(0.1f);
    Tap("WeaponReload");
    EXPECT_FALSE(shotgun->reloading) << "aiming";
}

TEST_F(Shotgun, AmmunitionPickedUpLandsInTheRightWeapon) {
    auto* shotgunSlot = Find("Inventory/Slot1")->GetComponent<NVX_InventorySlot>();
    auto* pistolSlot = Find("Inventory/Slot2")->GetComponent<NVX_InventorySlot>();
    shotgunSlot->AddAmmo(6);
    pistolSlot->AddAmmo(2);
    // The reserve of ten grows by six at once, with no frame needed, and the pistol's three
    // magazines become five.
    EXPECT_EQ(shotgun->ammoLeft, 16);
    EXPECT_EQ(pistol->magazines, 5);
    Frame();
    // The slot's own figure follows the loaded rounds and not the reserve, and is read after a
    // frame has passed.
    EXPECT_EQ(shotgunSlot->WeaponAmmoQuantity, shotgun->currentAmmo);
    EXPECT_EQ(pistolSlot->WeaponAmmoQuantity, 12);
}

TEST_F(Shotgun, MarksLandOnTheWallByItsTagAndGoAfterFourSeconds) {
    std::string error;
    auto mark = SceneBuilder::BuildTemplate("name: ConcreteHole\n", "ConcreteHole", "ConcreteHole.yaml", error);
    ASSERT_TRUE(mark) << error;
    // Registers the template under its name, so that TemplateRef::Named finds it without a file on
    // disk.
    Assets::Add(Template::kAssetKind, "ConcreteHole", mark);
    shotgun->Bulletmarks.Concrete = TemplateRef::Named("ConcreteHole");
    // With the clown out of the way the pellets reach the wall behind.
    Destroy(Find("ClownEnemy"));
    Hold(1);
    Tap("WeaponShoot");
    // Counts marks in the scene, either the visible ones or all of them. Destroyed objects are
    // skipped because they may still be listed.
    auto marks = [](bool shownOnly) {
        int n = 0;
        for (GameObject* g : Engine::Current().scene().objects())
            if (!g->IsDestroyed() && g->name() == "ConcreteHole" && (!shownOnly || g->activeInHierarchy())) ++n;
        return n;
    };
    EXPECT_EQ(marks(true), 10);
    Run(3.9f);
    EXPECT_EQ(marks(true), 10);
    Run(0.2f);
    EXPECT_EQ(marks(true), 0) << "hidden after four seconds";
    // The next shell's marks are the same ten objects, shown again where its pellets land.
    Tap("WeaponShoot");
    EXPECT_EQ(marks(true), 10);
    // Counting hidden marks as well tells reuse from replacement: new objects would make this
    // twenty.
    EXPECT_EQ(marks(false), 10) << "no mark made anew";
    EXPECT_EQ(EffectPool::Current().Instances(shotgun->Bulletmarks.Concrete), 10);
    for (GameObject* g : Engine::Current().scene().objects())
        if (g->name() == "ConcreteHole")
            EXPECT_NEAR(g->transform().position().z, 9.5f, 0.01f) << "on the wall's face";
    // A second shell while the first one's marks show takes ten more; the pool grows to twenty.
    Run(0.3f);
    Tap("WeaponShoot");
    EXPECT_EQ(marks(true), 20);
    // The first shell's marks are now 0.3 + 3.8 = 4.1 s old and hidden, the second's only 3.8 s.
    Run(3.8f);
    EXPECT_EQ(marks(true), 10) << "each shell's marks go four seconds after it";
    Run(0.4f);
    EXPECT_EQ(marks(true), 0);
}

TEST_F(Shotgun, BloodStaysUpToTheLimitAndTheOldestMoves) {
    std::string error;
    auto mark = SceneBuilder::BuildTemplate("name: Splash\n", "Splash", "Splash.yaml", error);
    ASSERT_TRUE(mark) << error;
    Assets::Add(Template::kAssetKind, "Splash", mark);
    shotgun->Bulletmarks.Blood = TemplateRef::Named("Splash");
    // Less than the twenty splashes of two shells, so the second shell has to run into the limit.
    EffectPool::Current().maxLasting = 15;
    Hold(1);
    Tap("WeaponShoot");
    EXPECT_EQ(EffectPool::Current().Shown(shotgun->Bulletmarks.Blood), 10) << "every pellet into the clown bleeds";
    Run(0.3f);
    Tap("WeaponShoot");
    // Longer than the four seconds after which wall marks hide, so a timer on blood would show.
    Run(6);
    EXPECT_EQ(EffectPool::Current().Shown(shotgun->Bulletmarks.Blood), 15) << "blood stays, within the limit";
    // Twenty hits with only fifteen objects means that five of the oldest were moved to the new
    // places.
    EXPECT_EQ(EffectPool::Current().Instances(shotgun->Bulletmarks.Blood), 15);
}

TEST_F(Shotgun, TheMuzzleFlashIsPooledAndGoesWithItsOwnTimer) {
    std::string error;
    // The template carries its own DestroyAfter timer, so the flash and not the gun decides how
    // long it shows.
    auto flash = SceneBuilder::BuildTemplate("name: Flash\ncomponents:\n  - DestroyAfter: {seconds: 0.1}\n", "Flash",
                                             "Flash.yaml", error);
    ASSERT_TRUE(flash) << error;
    Assets::Add(Template::kAssetKind, "Flash", flash);
    shotgun->muzzleObject = TemplateRef::Named("Flash");
    shotgun->muzzlePosition = &shotgun->gameObject();
    Hold(1);
    for (int shot = 0; shot < 3; ++shot) {
        Tap("WeaponShoot");
        EXPECT_EQ(EffectPool::Current().Shown(shotgun->muzzleObject), 1) << "shot " << shot;
        // Twice the flash's own 0.1 s, so it is back in the pool before the next shot.
        Run(0.2f);
        EXPECT_EQ(EffectPool::Current().Shown(shotgun->muzzleObject), 0) << "gone after its 0.1 s";
    }
    // A single instance after three shots means that the timer hands the flash back instead of
    // destroying it.
    EXPECT_EQ(EffectPool::Current().Instances(shotgun->muzzleObject), 1) << "one flash, shown three times";
}

}  // namespace
