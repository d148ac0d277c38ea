#pragma once
// A place that breaks the player's digital camera if he walks in with it switched on.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_BrokeCamera : public eng::Behaviour {
    ENG_CLASS(NVX_BrokeCamera, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> Player;
    void GetPlayer();
    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
