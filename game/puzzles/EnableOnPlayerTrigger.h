#pragma once
// Activates its objects whenever the player walks into its volume.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class EnableOnPlayerTrigger : public eng::Behaviour {
    ENG_CLASS(EnableOnPlayerTrigger, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> ToEnable;
    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
