#pragma once
// Turns the examined item with the look input (a mouse drag or a drag on the look pad), about
// the view's up and right axes, so the player can look at it from every side.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_ExamineRotation : public eng::Behaviour {
    ENG_CLASS(NVX_ExamineRotation, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> target;
    float rotationSpeed = 10;   // degrees per unit of the look axes

    void Update() override;
};
