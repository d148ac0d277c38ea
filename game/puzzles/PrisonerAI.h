#pragma once
// The prisoner: held in place as the child of another object until a scene event frees him;
// then he talks for TalkTime seconds and walks to the exit point on his own.
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class PrisonerAI : public eng::Behaviour {
    ENG_CLASS(PrisonerAI, eng::Behaviour)
public:
    eng::Ref<eng::Animator> Anim;
    eng::Ref<eng::GameObject> ExitPoint;
    eng::Ref<eng::NavAgent> Agent;
    float TalkTime = 70;

    void Free();
    void TalkingDidEnd();

    void Start() override;
    void Update() override;
};
