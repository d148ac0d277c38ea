// The knife in hand: a swing per press, the two attack clips in turn, the strike part way into
// the swing with the hit table's damage and hit marker, the hit particles of what was struck,
// and nothing struck by a holstered blade or beyond its reach.
#include "WeaponWorld.h"

#include "engine/scene/SceneFile.h"
#include "game/kit/NVX_ExplodingBarrel.h"
#include "game/kit/NVX_MeleeWeapon.h"
#include "game/weapons/EffectPool.h"

using namespace eng;

namespace {

// Clip lengths in seconds for the knife alone. The header's kDraw and kUndraw stay inside
// weapontest, which this file does not open with a using directive, so the names do not clash.
constexpr float kDraw = 0.4f, kUndraw = 0.3f, kAttack = 0.5f;

// Each direction from the player holds one kind of target: the clown ahead at z 1.2, the barrel
// behind at z -1.2 and the wall to the side. The wall is 1 thick and centred at x 3, so its near
// face is at 2.5, beyond the knife's range of 1.6. Turning the player therefore chooses what a
// swing can meet.
const char* kMeleeScene = R"(
objects:
  - name: Inventory
    components:
      - NVX_InventoryManager: {itemSlot1: Inventory/Slot1, itemSlot2: Inventory/Slot2, itemSlot3: Inventory/Slot3}
    children:
      - name: Slot1
        components:
          - NVX_InventorySlot: {itemName: Knife, itemType: Melee, Empty: false, WeaponTarget: Player/Camera/Knife}
      - name: Slot2
        components:
          - NVX_InventorySlot: {}
      - name: Slot3
        components:
          - NVX_InventorySlot: {}
  - name: Player
    tag: Player
    components:
      - AudioSource: {playOnAwake: false}
      - NVX_WeaponsManager: {}
    children:
      - name: Camera
        tag: MainCamera
        components:
          - Camera: {}
        children:
          - name: Knife
            components:
              - NVX_UsableItemId: {itemType: Melee}
              - NVX_MeleeWeapon:
                  Animations: {AnimationsSource: Player/Camera/Knife/Arms}
                  damage: 40
                  range: 1.6
                  hitDelay: 0.2
                  attackRate: 0.5
            children:
              - name: Arms
                active: false
                components:
                  - ClipPlayer: {playAutomatically: false}
  - name: ClownEnemy
    position: [0, 0, 1.2]
    components:
      - BoxCollider: {}
      - ScaryClownAI: {Health: 1000, isAllowedPlayerFollowAttack: false}
  - name: Barrel
    position: [0, 0, -1.2]
    components:
      - BoxCollider: {}
      - NVX_ExplodingBarrel: {}
  - name: Wall
    tag: Concrete
    position: [3, 0, 0]
    scale: [1, 10, 10]
    components:
      - BoxCollider: {}
)";

struct Melee : weapontest::Stage {
    NVX_MeleeWeapon* knife = nullptr;
    NVX_WeaponsManager* hands = nullptr;
    ScaryClownAI* clown = nullptr;
    ClipPlayer* arms = nullptr;

    void SetUp() override {
        // The scene must be loaded before the lookups below, which dereference what they find; the
        // wrapper leaves SetUp when Load fails.
        ASSERT_NO_FATAL_FAILURE(Load(kMeleeScene, "Melee"));
        knife = Find("Player/Camera/Knife")->GetComponent<NVX_MeleeWeapon>();
        hands = Find("Player")->GetComponent<NVX_WeaponsManager>();
        clown = Find("ClownEnemy")->GetComponent<ScaryClownAI>();
        arms = knife->Animations.AnimationsSource.get();
        // The scene lists no clips for the arms, so they are added here, ahead of the first frame
        // and the draw.
        weapontest::AddClips(arms, {{"Draw", kDraw}, {"Undraw", kUndraw}, {"Attack1", kAttack}, {"Attack2", kAttack}});
        std::string error;
        auto particles = SceneBuilder::BuildTemplate("name: Chips\n", "Chips", "Chips.yaml", error);
        ASSERT_TRUE(particles) << error;
        // The template is registered under the same name that hit_Concrete is given next, which
        // lets that reference find it.
        Assets::Add(Template::kAssetKind, "Chips", particles);
        knife->HitParticles.hit_Concrete = TemplateRef::Named("Chips");
        Frame();
        Key(KeyCode::Alpha1);
        // The draw takes 0.4 s; the extra 0.2 s covers the frames spent on starting and finishing
        // it.
        Run(kDraw + 0.2f);
        ASSERT_TRUE(knife->isActive) << log.Dump();
    }
    void Swing() { Tap("WeaponShoot"); }
    // Turns the player (and the blade with him) about the vertical axis.
    void Face(float yaw) { Find("Player")->transform().SetRotation(math::Euler(Vec3(0, yaw, 0))); }
};

TEST_F(Melee, ASwingStrikesPartWayInDealsItsDamageAndShowsTheHitMarker) {
    Swing();
    EXPECT_TRUE(knife->isAttacking);
    EXPECT_TRUE(knife->Animations.state_Attack1);
    EXPECT_TRUE(arms->IsPlaying("Attack1"));
    // With a hitDelay of 0.2, the press and these 6 frames come to about 0.11 s, before the
    // strike. The 10 frames of the next run bring it to about 0.27 s, after it.
    Run(0.1f);
    EXPECT_EQ(clown->Health, 1000) << "the blade has not come round yet";
    Run(0.15f);
    EXPECT_EQ(clown->Health, 1000 - 40);
    Run(0.1f);
    // The marker appears shortly after the strike and then fades over a second, so this early it
    // has lost little of its opacity.
    EXPECT_GT(hands->alphaHit, 0.8f) << "the hit marker shows";
    EXPECT_EQ(log.Count("Alerting Sounds"), 0) << "a blade is quiet";
    Run(kAttack);
    EXPECT_FALSE(knife->isAttacking);
    EXPECT_FALSE(knife->Animations.state_Attack1);
}

TEST_F(Melee, EachPressSwingsOnceTheTwoAttacksInTurnNoFasterThanTheRate) {
    // A rate of 0.8 is longer than the 0.5 s clip, which opens a gap where the swing is over but
    // the next one is still refused.
    knife->attackRate = 0.8f;
    Swing();
    Input::Script().Press("WeaponShoot");
    Run(0.6f);   // the swing is over, the trigger held: no second swing
    Input::Script().Release("WeaponShoot");
    Frame();
    EXPECT_EQ(knife->attackCount, 1);
    // This press comes 40 frames, about 0.63 s, after the first swing began. The one after the
    // next wait comes at 60 frames, about 0.94 s, and is past the rate of 0.8.
    Swing();     // within the rate: refused
    EXPECT_EQ(knife->attackCount, 1);
    Run(0.3f);
    Swing();
    EXPECT_EQ(knife->attackCount, 2);
    EXPECT_TRUE(knife->Animations.state_Attack2);
    EXPECT_TRUE(arms->IsPlaying("Attack2"));
    Run(1);
    Swing();
    EXPECT_TRUE(knife->Animations.state_Attack1) << "then the first again";
    Run(1);
    // Three accepted swings at 40 each leave 880; a refused press that still dealt damage would
    // show here.
    EXPECT_EQ(clown->Health, 1000 - 3 * 40);
}

TEST_F(Melee, OutOfReachNothingIsStruckAndTheWallShowsItsParticles) {
    Face(90);   // the wall, 2.5 units off: out of reach
    Swing();
    Run(kAttack + 0.1f);
    // The count covers walls as well as enemies, as the second half of the test shows, so 0 means
    // the blade met nothing.
    EXPECT_EQ(knife->hitCount, 0);
    EXPECT_EQ(EffectPool::Current().Instances(knife->HitParticles.hit_Concrete), 0);
    Find("Wall")->transform().SetPosition({1.5f, 0, 0});   // its face at 1 unit
    Run(0.5f);
    Swing();
    Run(kAttack + 0.1f);
    EXPECT_EQ(knife->hitCount, 1);
    EXPECT_EQ(EffectPool::Current().Shown(knife->HitParticles.hit_Concrete), 1);
    EXPECT_FLOAT_EQ(hands->alphaHit, 0) << "a wall registers no hit";
}

TEST_F(Melee, ABladeSetsOffNoBarrelAndAHolsteredOneStrikesNothing) {
    Face(180);
    Swing();
    Run(kAttack + 0.1f);
    // The hit is counted first, to prove that the blade did reach the barrel; otherwise an
    // unexploded barrel could just mean a miss.
    EXPECT_EQ(knife->hitCount, 1);
    EXPECT_FALSE(Find("Barrel")->GetComponent<NVX_ExplodingBarrel>()->exploded);
    Face(0);
    Run(0.5f);
    Swing();
    // The press and 3 more frames come to about 0.06 s, well before the strike at 0.2 s, so the
    // put-away catches a swing that has not landed yet.
    Run(0.05f);
    Key(KeyCode::Alpha1);   // put away mid-swing
    Run(kUndraw + 0.5f);
    EXPECT_FALSE(knife->isActive);
    EXPECT_FALSE(knife->isAttacking);
    EXPECT_EQ(clown->Health, 1000) << "the swing ended with the put-away";
    Swing();
    Run(kAttack);
    // The two are the swing at the barrel and the interrupted one, which counts although it struck
    // nothing.
    EXPECT_EQ(knife->attackCount, 2) << "no swing from the holster";
}

TEST_F(Melee, NoSwingWhileTheGameBlocksInput) {
    // The flags are raised one at a time, so each has to block the swing by itself. Swing runs its
    // frame while the flag is up.
    for (bool* flag : {&NVX_PauseManager::GamePaused, &NVX_InventoryManager::inventoryOpen,
                       &NVX_RaycastManager::ExaminingObject, &NVX_RaycastManager::ReadingPaper,
                       &NVX_RaycastManager::UsingSecurityCam}) {
        *flag = true;
        Swing();
        *flag = false;
    }
    // A swing wrongly begun under any flag would reach its strike within this time and cost the
    // clown health.
    Run(kAttack);
    EXPECT_EQ(knife->attackCount, 0);
    EXPECT_EQ(clown->Health, 1000);
}

}  // namespace
