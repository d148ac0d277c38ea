#pragma once
// Removes its object a while after it appears: muzzle flashes, smoke and the like.
#include "engine/scene/Behaviour.h"

class DestroyAfter : public eng::Behaviour {
    ENG_CLASS(DestroyAfter, eng::Behaviour)
public:
    float seconds = 1;

    void Start() override;
};
