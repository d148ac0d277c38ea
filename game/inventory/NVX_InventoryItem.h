#pragma once
// A pick-up-able object lying in the world: a key, a weapon, ammunition, batteries, a consumable
// or something only to look at. It carries what the inventory stores of it, floats to a point in
// front of the camera while examined and back when put down, and hands its data to the
// inventory when picked up.
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/ItemType.h"

class NVX_InventoryItem : public eng::Behaviour {
    ENG_CLASS(NVX_InventoryItem, eng::Behaviour)
public:
    std::string itemName;        // stacks match on it; a weapon's must equal the player's weapon object's name
    std::string itemInfo;
    ItemType itemType = ItemType::NONE;
    eng::SpriteRef itemIcon;
    bool ObjectKnown = false;    // the name shows once the item was examined for revealWait seconds
    float revealWait = 1;
    float Distance = 0.5f;       // in front of the camera while examined
    float MovementTime = 1;      // seconds of the flight there
    eng::Vec3 startPos{0};       // rest position, taken again at every examination
    eng::Quat startRot{1, 0, 0, 0};   // rest rotation, taken before the first frame only
    eng::Vec3 endPos{0};         // the examination point, every frame
    int AmmosQuantity = 0;
    eng::Ref<eng::GameObject> WeaponTarget;
    float HealthValue = 0;
    eng::Ref<eng::GameObject> TargetObject;   // the door a key unlocks
    eng::Ref<eng::GameObject> GameObjectToEnable, GameObjectToDisable;
    eng::Ref<eng::GameObject> player;

    void Examine();
    void RestorePos();
    void AddItem();
    void GetPlayer();
    // The icon the inventory shows: `itemIcon`, or without one the item's own mesh drawn onto
    // the slot (made once for each mesh and material).
    eng::SpriteRef Icon();
    eng::Sequence MoveToPosition(eng::Ref<eng::GameObject> target, eng::Vec3 to, float timeToMove);

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool ExaminationPoint(eng::Vec3& out) const;
    eng::SequenceHandle flight_;
    eng::SpriteRef meshIcon_;
};
