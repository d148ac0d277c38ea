#pragma once
// A laser beam along the object's forward direction that stops at the first thing it hits.
#include "engine/render/LineRenderer.h"
#include "engine/scene/Behaviour.h"

class Laser : public eng::Behaviour {
    ENG_CLASS(Laser, eng::Behaviour)
public:
    static constexpr float kMissLength = 5000;
    eng::Ref<eng::LineRenderer> lr;
    void Start() override;
    void Update() override;
};
