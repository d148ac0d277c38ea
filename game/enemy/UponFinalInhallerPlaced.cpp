/*
 * Sends the clown on the inhaler errand once the train counter has run out, then makes the final
 * key appear on it after two chained delays. The trigger starts those delays when the clown
 * arrives, and Performed keeps a second entry from starting them again. Update watches for the
 * clown or its shown key disappearing and restarts the errand with the next clown, unless the key
 * counts as taken. The flags working_, waiting_ and keyShown_ decide between them whether such a
 * restart may happen.
 */
#include "game/enemy/UponFinalInhallerPlaced.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_InventoryItem.h"
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_InventorySlot.h"
#include "game/puzzles/EnableOnCounterOnEnable.h"

using namespace eng;

void UponFinalInhallerPlaced::OnEnable() {
    GameObject* counterObject = TrainCounter.get();
    auto* counter = counterObject ? counterObject->GetComponent<EnableOnCounterOnEnable>() : nullptr;
    if (counterObject && !counter)
        Log::Warning("UponFinalInhallerPlaced {}: TrainCounter {} has no counter; the errand starts at once",
                     gameObject().name(), counterObject->name());
    if (!counter) {
        Log::Info("Start Inhaller immediately");
        StartInhallerWorking();
        return;
    }
    // With 20 seconds remaining on the counter, the errand starts after 25.
    const int remaining = counter->GetTimeRemaining();
    Log::Info("Will Start After 5 seconds of train completion i.e {}{}", remaining, 5);
    Invoke("StartInhallerWorking", float(remaining + 5));
}

void UponFinalInhallerPlaced::StartInhallerWorking() {
    // Set before the search, so the errand counts as started even when no clown is found; the
    // trigger and the restart in Update both depend on it.
    working_ = true;
    ScaryClownAI* clown = FindObjectOfType<ScaryClownAI>();
    ClownAI = clown;
    waiting_ = !clown;
    if (!clown) {
        if (!waitingTold_) Log::Info("UponFinalInhallerPlaced {}: no clown yet; the errand waits for one", gameObject().name());
        waitingTold_ = true;
        return;
    }
    waitingTold_ = false;
    // Taken afresh from each clown, because a replacement carries its own key objects and
    // EnableFinalKey works on these references.
    FinalKey = clown->FinalKey;
    DummyKey = clown->DumeyKey;
    clown->GoAndTakeInhaller();
    if (GameObject* h = Harmless.get()) h->SetActive(true);
}

// Matches by item name among the occupied loot slots. Without an inventory or a remembered name
// the answer is false, which Update reads as the key not being held.
bool UponFinalInhallerPlaced::KeyInInventory() const {
    auto* inventory = FindObjectOfType<NVX_InventoryManager>();
    if (!inventory || keyName_.empty()) return false;
    for (auto& slot : inventory->lootSlots)
        if (NVX_InventorySlot* s = slot.get(); s && !s->Empty && s->itemName == keyName_) return true;
    return false;
}

void UponFinalInhallerPlaced::Update() {
    if (keyShown_ && keyDoor_ && !FinalKey) {
        // Gone from the body: taken (it unlocked its door) or lost with the clown at a new day.
        NVX_NormalDoor* door = keyDoor_.get();
        // Any one of these means the key was taken: the door is gone, it is no longer locked, or
        // the key is in a slot. Clearing keyDoor_ then ends this check, and keyShown_ staying true
        // blocks a restart below.
        if (!door || door->TypeOfSafe != SafeMode::Locked || KeyInInventory()) {
            keyShown_ = true;
            keyDoor_ = Ref<NVX_NormalDoor>();
            keyName_.clear();
            return;
        }
        Log::Info("UponFinalInhallerPlaced {}: the final key went with the clown; the next clown brings it", gameObject().name());
        // Clearing both lets control fall through to the restart below in this same frame, even if
        // the old clown still exists.
        keyShown_ = false;
        ClownAI = Ref<ScaryClownAI>();
    }
    if (!working_ || keyShown_ || ClownAI || waiting_) return;
    // The clown on the errand is gone before the key appeared: start over with the next one.
    if (Performed) {
        // Resetting Performed lets the next clown trigger the arrival. Both delayed calls must be
        // cancelled too, or a timer begun for the old clown would act on the new one and could
        // show its key early.
        Performed = false;
        CancelInvoke("TakeInhallerWithDelay");
        CancelInvoke("EnableFinalKey");
    }
    StartInhallerWorking();
}

void UponFinalInhallerPlaced::OnTriggerEnter(Collider* other) {
    if (Performed) return;
    const std::string& name = other->gameObject().name();
    Log::Info("coll {}", name);
    // An entry by another object, or before the errand has started, leaves Performed false, so a
    // later entry by the clown still counts.
    if (name != "ClownEnemy" || !working_) return;
    Performed = true;
    PlayerDidArrivedAtInhaller();
}

void UponFinalInhallerPlaced::PlayerDidArrivedAtInhaller() { Invoke("TakeInhallerWithDelay", 3); }

void UponFinalInhallerPlaced::TakeInhallerWithDelay() {
    if (ScaryClownAI* c = ClownAI.get()) c->TakePoisenedInhaller();
    // Together with the 3 seconds after arrival, the key appears 28 seconds after the clown enters
    // the trigger.
    Invoke("EnableFinalKey", 25);
}

void UponFinalInhallerPlaced::EnableFinalKey() {
    if (GameObject* key = FinalKey.get()) key->SetActive(true);
    if (GameObject* dummy = DummyKey.get()) dummy->SetActive(false);
    if (ScaryClownAI* c = ClownAI.get())
        if (auto* body = c->gameObject().GetComponent<Rigidbody>()) Destroy(body);
    // Stays false when there is no key to show, so Update can still start over once this clown is
    // gone.
    keyShown_ = FinalKey.get() != nullptr;
    if (keyShown_)
        if (auto* item = FinalKey->GetComponent<NVX_InventoryItem>(); item && item->TargetObject) {
            // Door and item name are remembered now because the key object can no longer be asked
            // once it is gone, which is exactly when Update needs them.
            keyDoor_ = item->TargetObject->GetComponent<NVX_NormalDoor>();
            keyName_ = item->itemName;
        }
    if (!keyShown_) Log::Warning("UponFinalInhallerPlaced {}: the clown has no FinalKey to show", gameObject().name());
}

ENG_REGISTER(UponFinalInhallerPlaced)
void UponFinalInhallerPlaced::Bind(ClassBuilder<UponFinalInhallerPlaced>& c) {
    // The delayed calls above refer to three of these operations by string, so a rename has to
    // change both places.
    c.field("ClownAI", &UponFinalInhallerPlaced::ClownAI)
        .field("Harmless", &UponFinalInhallerPlaced::Harmless)
        .field("FinalKey", &UponFinalInhallerPlaced::FinalKey)
        .field("DummyKey", &UponFinalInhallerPlaced::DummyKey)
        .field("TrainCounter", &UponFinalInhallerPlaced::TrainCounter)
        .field("Performed", &UponFinalInhallerPlaced::Performed)
        .op("StartInhallerWorking", &UponFinalInhallerPlaced::StartInhallerWorking)
        .op("PlayerDidArrivedAtInhaller", &UponFinalInhallerPlaced::PlayerDidArrivedAtInhaller)
        .op("TakeInhallerWithDelay", &UponFinalInhallerPlaced::TakeInhallerWithDelay)
        .op("EnableFinalKey", &UponFinalInhallerPlaced::EnableFinalKey)
        .op("GetPlayer", &UponFinalInhallerPlaced::GetPlayer);
}
