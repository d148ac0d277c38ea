#pragma once
// Drives a walking animation by how fast its object moves: the "Speed" parameter.
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"

class SetAnimation : public eng::Behaviour {
    ENG_CLASS(SetAnimation, eng::Behaviour)
public:
    eng::Ref<eng::Animator> Anim;
    eng::Vec3 lastPosition{0};
    float dispSpeed = 0;
    void Start() override;
    void Update() override;
};
