#pragma once
// The kit's zombie, as far as shots reach it: TakeDamage takes health off, pushes the body part
// hit and, at 0, lets the zombie die (its animation state machine's "Dead" flag, its navigation
// agent stopped).
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/inventory/NVX_AIStateMachine.h"

class NVX_AIZombieStateMachine : public NVX_AIStateMachine {
    ENG_CLASS(NVX_AIZombieStateMachine, NVX_AIStateMachine)
public:
    int health = 100;
    bool isDead = false;
    int lastHitDirection = 0;
    eng::Vec3 lastHitPosition{0};

    void TakeDamage(eng::Vec3 position, eng::Vec3 force, int damage, eng::Rigidbody* bodyPart, int hitDirection);
};
