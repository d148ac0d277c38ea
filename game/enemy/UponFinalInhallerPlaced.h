#pragma once
// The inhaler errand: once the poisoned inhaler is placed (and five seconds after the train
// phase's countdown, if one runs) the clown walks to it, takes it, dies slowly, and the level's
// final key appears on its body. Until the key is there, a clown that comes later (none was
// there, or a new day brought a new one) is sent instead; a key that goes with its clown before
// it was taken comes back on the next clown, so the key is never lost. It looks for a clown as
// the errand starts, once more when the one it sent is gone, and again on each new day's
// "GetPlayer", never in every frame.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/NVX_NormalDoor.h"

class UponFinalInhallerPlaced : public eng::Behaviour {
    ENG_CLASS(UponFinalInhallerPlaced, eng::Behaviour)
public:
    eng::Ref<ScaryClownAI> ClownAI;
    eng::Ref<eng::GameObject> Harmless;
    eng::Ref<eng::GameObject> FinalKey;
    eng::Ref<eng::GameObject> DummyKey;
    eng::Ref<eng::GameObject> TrainCounter;
    bool Performed = false;

    void StartInhallerWorking();
    void PlayerDidArrivedAtInhaller();
    void TakeInhallerWithDelay();
    void EnableFinalKey();
    void GetPlayer() { waiting_ = false; }     // a new day's clown may be there: look next frame

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    bool working_ = false;     // the errand has started
    bool keyShown_ = false;
    // The door the shown key opens and its name, to tell a taken key (in the inventory, or its
    // door unlocked) from one lost with its clown.
    eng::Ref<NVX_NormalDoor> keyDoor_;
    std::string keyName_;
    bool KeyInInventory() const;
    bool waitingTold_ = false;
    bool waiting_ = false;     // the last look found no clown
};
