#pragma once
// A trigger volume (a wardrobe, under a bed) in which the player counts as hiding.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_Hiding;

class NVX_HidingZone : public eng::Behaviour {
    ENG_CLASS(NVX_HidingZone, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> Player;   // the object named "Player", bound again for each new player
    bool ShowGUI = false;               // fade the hiding icon in and out too

    void GetPlayer();

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

private:
    NVX_Hiding* PlayerHiding(eng::Collider* other);
};
