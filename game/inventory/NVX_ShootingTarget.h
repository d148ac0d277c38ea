#pragma once
// A practice target: a hit knocks it down, and after restoreTime it stands up again and can be
// hit once more when its rise has played.
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Behaviour.h"

class NVX_ShootingTarget : public eng::Behaviour {
    ENG_CLASS(NVX_ShootingTarget, eng::Behaviour)
public:
    float restoreTime = 3;
    eng::Ref<eng::ClipPlayer> targetAnims;       // the clip player of its object
    eng::Ref<eng::BoxCollider> targetCollider;   // the box collider among its children
    std::string targetDown = "TargetDown";
    std::string targetUp = "TargetUp";

    void TakeDown();

    void Start() override;

private:
    eng::Sequence StandUp();
};
