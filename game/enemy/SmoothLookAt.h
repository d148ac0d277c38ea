#pragma once
// Turns its object a little toward a target every frame. Others steer it only by writing
// `target`: the clown's head follows the player or its look-around points, the dying player's
// view turns to the clown.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class SmoothLookAt : public eng::Behaviour {
    ENG_CLASS(SmoothLookAt, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> target;   // empty: hold still
    int speed = 5;                      // share of the remaining turn made per second
    bool IgnoreX = false, IgnoreY = false, IgnoreZ = false;   // keep that Euler angle

    void Update() override;
};
