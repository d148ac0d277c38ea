#pragma once
// The kill sequence on the clown. Once started it plays out on its own, the clown's brain and
// sight being gone: the attack animation, the fatal hit at `HitDelay`, the hand-over to the day
// cycle at `AttackDuration`, and the chainsaw switched off at 5 s if the clown is still there.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/enemy/ChainSaw.h"

class FinalAttack : public eng::Behaviour {
    ENG_CLASS(FinalAttack, eng::Behaviour)
public:
    float AttackDuration = 3;
    float HitDelay = 1;
    eng::RefList<eng::GameObject> ToDisableOnDeath;   // handed over by the day cycle each day
    eng::Ref<ChainSaw> Saw;
    eng::Ref<eng::GameObject> DeathLook;              // where the dying player's view turns to

    static constexpr float kHitDamage = 200;
    static constexpr float kSawOffDelay = 5;

    void StartFinalAttack();
    void Hit();
    void TurnOffSaw();
    void LevelDidFailed();
};
