#pragma once
// The end of the train phase: the clown is itself again and heads for a start point at once.
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/enemy/ScaryClownAI.h"

class UponTrainCompletionEnd : public eng::Behaviour {
    ENG_CLASS(UponTrainCompletionEnd, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> ToDisable;
    eng::Ref<ScaryClownAI> Clown;
    eng::Ref<eng::Animator> TrainAnim;
    void OnEnable() override;
};
