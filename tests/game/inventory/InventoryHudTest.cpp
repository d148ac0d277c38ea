// What the inventory panel shows after pick-ups: the items' icons drawn from their meshes, the
// key on the key ring once it has opened its door, and on the error line only what was done or
// what the player asked for himself; a refusal of the passes after a pick-up never shows.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/inventory/InventoryKeyRing.h"
#include "tests/game/inventory/InventoryRoom.h"

using namespace eng;
using namespace invtest;

namespace {

struct InventoryHud : InventoryRoom {
    Text* ErrorLine() { return engine.scene().FindPath("Canvas/Inventory/Panel/ErrorLine", true)->GetComponent<Text>(); }
    float ErrorAlpha() { return ErrorLine()->gameObject().GetComponent<CanvasGroup>()->alpha; }
    Image* SlotImage(const char* name) { return Slot(name)->gameObject().GetComponent<Image>(); }
    static GameObject* Pistol() { return Find("Player/CamHolder/Camera/Pistol"); }
};

TEST_F(InventoryHud, PickUpsShowWhatWasDoneNeverAnUnaskedRefusal) {
    // A ring in the panel, as the Playground has.
    GameObject* ringObject = engine.CreateObject("Keys");
    GameObject* place = engine.CreateObject("Place");
    place->transform().SetParent(&ringObject->transform());
    auto* placeImage = place->AddComponent<Image>();
    auto* ring = ringObject->AddComponent<InventoryKeyRing>();
    ring->Icons.push_back(placeImage);
    Inv()->keyRing = ring;

    // The key opens its door at once and leaves its slot: the error line says so, and the
    // passes over the empty slots that follow say nothing over it.
    PickUp(at::kCellarKey);
    ASSERT_FALSE(Find("CellarKey"));
    EXPECT_TRUE(Slot("Loot1")->Empty);
    EXPECT_EQ(ErrorLine()->text, "KEY USED");
    EXPECT_EQ(ErrorAlpha(), 1);
    ASSERT_EQ(ring->keys.size(), 1u);
    EXPECT_EQ(ring->keys[0], "Cellar key");
    ASSERT_TRUE(placeImage->sprite);
    EXPECT_EQ(placeImage->sprite->name, "icon/key");
    Run(2.1f);
    EXPECT_EQ(ErrorAlpha(), 0);

    // A medkit at full health stays in the loot: nothing was done, nothing asked.
    PickUp(at::kMedkit);
    EXPECT_EQ(Slot("Loot1")->itemName, "Medkit");
    EXPECT_EQ(ErrorAlpha(), 0) << ErrorLine()->text;

    // The player's own use of an empty slot still gets its answer.
    Inv()->selectedSlot = Slot("Loot2");
    Inv()->UseItem();
    EXPECT_EQ(ErrorLine()->text, "SELECT A VALID SLOT");
    EXPECT_EQ(ErrorAlpha(), 1);
    Inv()->EquipItem();
    EXPECT_EQ(ErrorLine()->text, "SELECT A VALID SLOT");
}

TEST_F(InventoryHud, SlotsShowTheItemsOwnMeshesAndTheBackdropWhenEmpty) {
    Image* equip = SlotImage("Equip1");
    ASSERT_TRUE(Slot("Equip1")->defaultIcon) << "the slots are opaque: an empty one shows the backdrop";
    EXPECT_EQ(equip->sprite.get(), Slot("Equip1")->defaultIcon.get());
    PickUp(at::kPistol);
    ASSERT_EQ(Slot("Equip1")->itemName, "Pistol");
    ASSERT_TRUE(equip->sprite);
    EXPECT_EQ(equip->sprite->name, "icon/pistol") << "moved from the loot to the equip slot with its icon";
    PickUp(at::kRounds8);
    PickUp(at::kMedkit);
    Image* loot = SlotImage("Loot1");
    ASSERT_TRUE(loot->sprite);
    EXPECT_EQ(loot->sprite->name, "icon/Box");
    const auto& px = loot->sprite->texture->Pixels();
    ASSERT_FALSE(px.empty());
    // The medkit is red: the middle of its icon is, the backdrop is not.
    const int n = loot->sprite->texture->width;
    const uint8_t* mid = &px[(size_t(n / 2) * n + n / 2) * 4];
    EXPECT_GT(mid[0], mid[1] + 40);
    EXPECT_EQ(mid[3], 255);
    Slot("Loot1")->ResetSlot();
    EXPECT_EQ(loot->sprite.get(), Slot("Loot1")->defaultIcon.get());
}

}  // namespace
