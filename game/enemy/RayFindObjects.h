#pragma once
// On the player: the points of his body the clown's sight rays aim at, tried in order.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class RayFindObjects : public eng::Behaviour {
    ENG_CLASS(RayFindObjects, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> Objects;
};
