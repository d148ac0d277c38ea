#pragma once
// The clown's walk, read off the ground it covers: each stride lifts and drops its body and
// rolls the first part (its body) toward the planted foot, so the lurch keeps time with its
// footsteps at any speed. Only the look: the parts move from where the template put them and
// settle back there when it stands.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ClownGait : public eng::Behaviour {
    ENG_CLASS(ClownGait, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> Parts;   // the body, the neck, the saw: all lurch together
    float StrideLength = 0.75f;            // as the footsteps count them
    float Lift = 0.045f;                   // metres at mid-stride
    float Roll = 4;                        // degrees toward the planted foot

    float phase() const { return phase_; }

    void Start() override;
    void Update() override;

private:
    struct Rest {
        eng::Vec3 position;
        eng::Quat rotation;
    };
    std::vector<Rest> rest_;
    eng::Vec3 last_{0};
    float phase_ = 0, amount_ = 0;
};
