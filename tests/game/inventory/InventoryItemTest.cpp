/*
 * Follows an item on its flight to the camera and back to its rest pose, and checks where a usable
 * item gets its draw time from. The flight tests share a fixture with a player, a camera at height
 * 1.7 and one turned box, and count single frames, because the flight must end on an exact one.
 * The draw time test builds a new engine for each row of its table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_InventoryItem.h"
#include "game/inventory/NVX_UsableItemId.h"
#include "game/weapons/NVX_FireWeapon.h"
#include "game/weapons/NVX_PumpShotgun.h"
#include "game/weapons/NVX_WeaponsManager.h"
#include "game/weapons/TiltWeapon.h"

using namespace eng;

namespace {

// A power of two, so 64 steps add up to exactly one second, the flight's MovementTime, without
// rounding.
constexpr float kDt = 1 / 64.0f;

struct InventoryItem : ::testing::Test {
    LogCapture log;
    Engine engine;
    GameObject* camera = nullptr;
    NVX_InventoryItem* item = nullptr;

    // The box gets its pose before the first frame, because the rotation that RestorePos gives
    // back is the one from before that frame.
    void SetUp() override {
        engine.CreateObject("Player");
        camera = engine.CreateObject("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        camera->transform().SetPosition({0, 1.7f, 0});
        GameObject* box = engine.CreateObject("Box");
        box->transform().SetPosition({1, 0.8f, 2});
        box->transform().SetEulerAngles({0, 30, 0});
        item = box->AddComponent<NVX_InventoryItem>();
        item->Distance = 0.5f;
        item->MovementTime = 1;
        engine.Frame(kDt);
    }
    Vec3 Where() const { return item->transform().position(); }
};

// The camera looks along +Z from (0, 1.7, 0) and Distance is 0.5, hence the target. Examine takes
// step 1 of 64 itself, so the frame counts below add up to 1 + 31 + 31 + 1.
TEST_F(InventoryItem, TheFlightEndsExactlyWhereTheCameraLookedWhenItBegan) {
    const Vec3 start = Where();
    const Vec3 target(0, 1.7f, 0.5f);
    item->Examine();
    EXPECT_NE(Where(), start) << "the first step is taken in the same frame";
    engine.RunFrames(31, kDt);
    camera->transform().SetEulerAngles({0, 90, 0});   // the player turns away mid-flight
    // 32 of 64 steps are done. The turn of the camera has had no frame yet; the later checks show
    // that it does not bend the path.
    const float halfway = glm::length(Where() - start) / glm::length(target - start);
    EXPECT_NEAR(halfway, 0.5f, 0.02f);
    engine.RunFrames(31, kDt);
    // After 63 steps 1/64 of the way is left, about 1.6 percent, which is inside the 2 percent
    // allowed.
    EXPECT_LT(glm::length(Where() - target), glm::length(target - start) * 0.02f) << "still under way";
    engine.RunFrames(1, kDt);
    EXPECT_EQ(Where(), target);
    engine.RunFrames(30, kDt);
    EXPECT_EQ(Where(), target) << "the flight is over and nothing follows the camera";
    // With the camera turned by 90 degrees, forward is +X, so the point lies half a unit along X.
    EXPECT_LT(glm::length(item->endPos - Vec3(0.5f, 1.7f, 0)), 1e-5f) << "the examination point itself follows the view";
}

TEST_F(InventoryItem, RestoreGivesBackTheRestPoseWhateverThePlayerTurnedItTo) {
    const Vec3 pos = Where();
    const Quat rot = item->transform().rotation();
    item->Examine();
    // More than the 64 steps of the flight, so the item has arrived before it is turned.
    engine.RunFrames(80, kDt);
    item->transform().SetEulerAngles({40, 10, 75});
    item->RestorePos();
    EXPECT_EQ(Where(), pos);
    EXPECT_EQ(item->transform().rotation(), rot);

    // Moved by something else between examinations, the item comes back to where it was then;
    // its rotation is the one from before the first frame.
    item->transform().SetPositionAndRotation({3, 0.5f, 3}, math::Euler(0, 80, 0));
    item->Examine();
    // Ten steps of 64, so this restore interrupts a flight instead of following a finished one.
    engine.RunFrames(10, kDt);
    item->RestorePos();
    EXPECT_EQ(Where(), Vec3(3, 0.5f, 3));
    EXPECT_EQ(item->transform().rotation(), rot);
}

// The value 9 is a marker that a computed examination point would overwrite. GetPlayer is then
// called directly and must leave the reference empty.
TEST_F(InventoryItem, WithoutAPlayerTheExaminationPointIsLeftAlone) {
    engine.DestroyImmediate(Find("Player"));
    item->endPos = Vec3(9);
    engine.Frame(kDt);
    EXPECT_EQ(item->endPos, Vec3(9));
    item->GetPlayer();
    EXPECT_FALSE(item->player);
}

// A row gives the item's kind, whether the matching weapon component is present, and the draw time
// after one frame.
struct DrawCase {
    usableItemType type;
    bool withWeapon;
    float expected;
};

// The item is set to 0.7 s and the clip lasts 0.8 s, so the result tells which one was used. The
// clip counts only when the kind has its weapon component; otherwise the set value stays.
TEST(UsableItemId, DrawTimeIsTheLengthOfTheWeaponsDrawClip) {
    const DrawCase cases[] = {{usableItemType::None, false, 0.7f},
                              {usableItemType::Firegun, true, 0.8f},
                              {usableItemType::Shotgun, true, 0.8f},
                              {usableItemType::Firegun, false, 0.7f},
                              {usableItemType::Melee, false, 0.7f}};
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(int(c.type));
        LogCapture log;
        Engine engine;
        GameObject* weapon = engine.CreateObject("Weapon");
        auto* clips = weapon->AddComponent<ClipPlayer>();
        auto draw = std::make_shared<AnimationClip>();
        draw->length = 0.8f;
        clips->AddClip(draw, "Draw");
        // The two weapon components keep their clip player under different names, so each kind
        // needs its own wiring.
        if (c.withWeapon && c.type == usableItemType::Firegun)
            weapon->AddComponent<NVX_FireWeapon>()->Animations.weaponAnim = clips;
        if (c.withWeapon && c.type == usableItemType::Shotgun)
            weapon->AddComponent<NVX_PumpShotgun>()->Animations.shotgunAnims = clips;
        auto* id = weapon->AddComponent<NVX_UsableItemId>();
        id->itemType = c.type;
        id->drawTime = 0.7f;
        engine.Frame(kDt);
        EXPECT_FLOAT_EQ(id->drawTime, c.expected);
    }
}

}  // namespace
