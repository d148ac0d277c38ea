#pragma once
// The clown's eyes and its sense of range, after all per-frame updates: is the player inside
// the view cone and the view distance, and does a ray from the eye reach a point of his body?
// A sighting starts the alert and the pursuit, a seen player closer than `AttackDistance` the
// kill sequence; closeness alone runs the chainsaw and widens the agent's stopping distance.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ScaryClownAI;

class RayofSight : public eng::Behaviour {
    ENG_CLASS(RayofSight, eng::Behaviour)
public:
    float angle = 0;                   // degrees between the clown's forward and the player
    float distance = 0;                // clown to player, object positions
    float AttackDistance = 5;          // a seen player strictly closer is attacked
    eng::Ref<eng::GameObject> Player;
    float InSightAngle = 90;           // half-angle of the view cone
    float InSightDistance = 100;       // also the length of the sight rays
    eng::Ref<eng::GameObject> Eye;
    bool isInAngleRange = false;
    bool isInDistanceRange = false;
    bool isInRay = false;
    bool isInSight = false;
    bool isInAttackSight = false;
    float InitiateAttackDistance = 10; // the chainsaw may run below this
    float StoppingDistanceWhenInRay = 2;
    eng::Ref<ScaryClownAI> ClownAI;
    bool isInInitiateAttackDistance = false;

    // The clown's own colliders sit on this layer, so its rays pass through its body.
    static constexpr int kIgnoredLayer = 23;

    void GetPlayer();
    bool TestRay();

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
};
