#pragma once
// An object that exists only at or above a graphics quality: below it, it is removed at start.
#include "engine/scene/Behaviour.h"

class RemoveWhenQualityLessThan : public eng::Behaviour {
    ENG_CLASS(RemoveWhenQualityLessThan, eng::Behaviour)
public:
    int QualityIndex = 0;
    void Start() override;
};
