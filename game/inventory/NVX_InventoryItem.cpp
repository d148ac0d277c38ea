/*
 * Handles an item from lying in the world to being handed to the inventory. Start records where it
 * rests; Examine starts a sequence that flies it to a point ahead of the main camera, and
 * RestorePos ends that flight and puts it back. AddItem passes the item's data and icon to the
 * inventory manager. At most one flight is meant to move the item, which is why its handle is kept
 * and stopped before another starts.
 */
#include "game/inventory/NVX_InventoryItem.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshIcon.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_RaycastManager.h"

using namespace eng;

void NVX_InventoryItem::OnEnable() { GetPlayer(); }

void NVX_InventoryItem::Start() {
    GetPlayer();
    startPos = transform().position();
    startRot = transform().rotation();
    // Before the ray can highlight it: the icon shows the item as it lies.
    Icon();
}

void NVX_InventoryItem::GetPlayer() { player = Find("Player"); }

// Returns false and leaves out untouched when there is no main camera, so callers keep their last
// point.
bool NVX_InventoryItem::ExaminationPoint(Vec3& out) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    out = cam->transform().position() + cam->transform().forward() * Distance;
    return true;
}

void NVX_InventoryItem::Update() {
    // Refreshes only the stored point; a flight under way has its own copy of the target and does
    // not follow the camera.
    if (player) ExaminationPoint(endPos);
}

void NVX_InventoryItem::Examine() {
    // Taken before the flight moves anything, because RestorePos returns the item here; an item
    // pushed about since its start goes back to where it was last lying.
    startPos = transform().position();
    // Where the camera looks now, not where it looked last frame; the flight keeps this target.
    ExaminationPoint(endPos);
    // Two flights at once would both write the position every frame and make the item jump between
    // their paths.
    StopSequence(flight_);
    if (gameObject().activeInHierarchy()) flight_ = StartSequence(MoveToPosition(&gameObject(), endPos, MovementTime));
}

// Moves in a straight line from wherever the target is when the sequence begins, one step per
// frame.
Sequence NVX_InventoryItem::MoveToPosition(Ref<GameObject> target, Vec3 to, float timeToMove) {
    GameObject* g = target.get();
    if (!g) co_return;
    const Vec3 from = g->transform().position();
    float t = 0;
    while (t < 1) {
        // A flight of no time lands at once.
        t = timeToMove > 0 ? t + Time::deltaTime / timeToMove : 1;
        // Resolved again after each wait, since the object may have been destroyed between frames;
        // the flight then just ends.
        g = target.get();
        if (!g) co_return;
        // The clamp makes the last step land exactly on the target: with 1 second and frames of
        // 0.4, t runs 0.4, 0.8, 1.2, and the last counts as 1.
        g->transform().SetPosition(glm::mix(from, to, math::Clamp01(t)));
        co_await NextFrame();
    }
}

// Putting the item down also ends a flight still under way, so it does not drift back up.
void NVX_InventoryItem::RestorePos() {
    StopSequence(flight_);
    flight_ = {};
    transform().SetPositionAndRotation(startPos, startRot);
}

// Hands over the data only: the item is neither hidden nor destroyed here. Without an inventory it
// logs a warning and changes nothing; the ray manager is optional.
void NVX_InventoryItem::AddItem() {
    auto* inventory = FindObjectOfType<NVX_InventoryManager>();
    if (!inventory) {
        Log::Warning("No inventory to take {}", gameObject().name());
        return;
    }
    auto* ray = FindObjectOfType<NVX_RaycastManager>();
    // Names this item as the picked one just for the length of the inventory call, and is cleared
    // afterwards so that it does not linger.
    if (ray) ray->pickedObject = &gameObject();
    inventory->AddItem(itemName, itemInfo, Icon(), itemType, AmmosQuantity, HealthValue, TargetObject.get(),
                       WeaponTarget.get(), GameObjectToEnable.get(), GameObjectToDisable.get());
    if (ray) ray->pickedObject = nullptr;
}

// Tries the assigned icon, then the one made earlier, then makes one from the mesh. An empty
// result is not remembered, so a later call tries again, whereas a made icon stays even if the
// material changes.
SpriteRef NVX_InventoryItem::Icon() {
    if (itemIcon) return itemIcon;
    if (meshIcon_) return meshIcon_;
    const MeshRenderer* look = gameObject().GetComponentInChildren<MeshRenderer>(true);
    if (!look || !look->mesh) return {};
    // The renderer's own stretch under the item (a primitive scaled into a box), not the item's.
    const Vec3 item = transform().lossyScale(), own = look->transform().lossyScale();
    // Dividing takes the item's scale out: an item of scale 2 whose renderer measures (2, 1, 4) in
    // the world gives (1, 0.5, 2). The small floor avoids division by zero for an item flattened
    // on an axis.
    const Vec3 scale = own / glm::max(glm::abs(item), Vec3(1e-6f));
    if (auto sprite = MeshIcon::Get(look->mesh.ptr, look->EffectiveColor(), look->EffectiveEmission(), scale))
        meshIcon_ = SpriteRef(sprite->name, sprite);
    return meshIcon_;
}

ENG_REGISTER(NVX_InventoryItem)
void NVX_InventoryItem::Bind(ClassBuilder<NVX_InventoryItem>& c) {
    BindItemType(c);
    c.field("itemName", &NVX_InventoryItem::itemName)
        .field("itemInfo", &NVX_InventoryItem::itemInfo)
        .field("itemType", &NVX_InventoryItem::itemType)
        .field("itemIcon", &NVX_InventoryItem::itemIcon)
        .field("ObjectKnown", &NVX_InventoryItem::ObjectKnown)
        .field("revealWait", &NVX_InventoryItem::revealWait)
        .field("Distance", &NVX_InventoryItem::Distance)
        .field("MovementTime", &NVX_InventoryItem::MovementTime)
        .field("startPos", &NVX_InventoryItem::startPos)
        .field("startRot", &NVX_InventoryItem::startRot)
        .field("endPos", &NVX_InventoryItem::endPos)
        .field("AmmosQuantity", &NVX_InventoryItem::AmmosQuantity)
        .field("WeaponTarget", &NVX_InventoryItem::WeaponTarget)
        .field("HealthValue", &NVX_InventoryItem::HealthValue)
        .field("TargetObject", &NVX_InventoryItem::TargetObject)
        .field("GameObjectToEnable", &NVX_InventoryItem::GameObjectToEnable)
        .field("GameObjectToDisable", &NVX_InventoryItem::GameObjectToDisable)
        .field("player", &NVX_InventoryItem::player)
        .op("Examine", &NVX_InventoryItem::Examine)
        .op("RestorePos", &NVX_InventoryItem::RestorePos)
        .op("AddItem", &NVX_InventoryItem::AddItem)
        .op("GetPlayer", &NVX_InventoryItem::GetPlayer);
}
