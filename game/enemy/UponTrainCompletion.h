#pragma once
// The train errand: when switched on it sends the clown to play with the train; the clown's
// arrival shows the pass code, starts the train and the harmless phase's counter. Until the
// phase ends, a clown that comes later (none was there, or a new day brought a new one) is sent
// as well, so the pass code always appears. It looks for a clown when switched on, once more
// when the one it sent is gone, and again on each new day's "GetPlayer", never in every frame.
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/enemy/ScaryClownAI.h"

class UponTrainCompletion : public eng::Behaviour {
    ENG_CLASS(UponTrainCompletion, eng::Behaviour)
public:
    eng::Ref<ScaryClownAI> ClownAI;
    eng::Ref<eng::GameObject> PassCode;
    eng::Ref<eng::GameObject> CounterHarmless;
    eng::Ref<eng::GameObject> Harmless;
    eng::Ref<eng::Animator> TrainAnim;

    void ClownDidArrivedAtTrain();
    void StartTrainAnimations();
    void EndPhase() { phaseEnded_ = true; }   // the train phase is over: no clown is sent again
    void GetPlayer() { waiting_ = false; }     // a new day's clown may be there: look next frame
    bool arrived() const { return arrived_; }

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void SendClown();
    bool arrived_ = false;
    bool phaseEnded_ = false;
    bool waitingTold_ = false;
    bool waiting_ = false;   // the last look found no clown
};
