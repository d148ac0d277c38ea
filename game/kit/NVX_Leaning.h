#pragma once
// Rolls its object to lean left or right while a lean input is held; frozen while any
// interaction flag is set.
#include "engine/scene/Behaviour.h"

class NVX_Leaning : public eng::Behaviour {
    ENG_CLASS(NVX_Leaning, eng::Behaviour)
public:
    bool isLeaning = false;
    bool canLean = false;      // recomputed every frame
    float smoothTime = 5;      // easing rate: a frame eases by its duration x smoothTime
    float angle = 10;          // roll of a full lean, degrees

    void Update() override;
};
