#pragma once
// A vehicle the player gets into and out of with E while standing in its entry volume: inside,
// the vehicle's own objects and behaviours run and the player and his HUD are put away.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_VehicleManager : public eng::Behaviour {
    ENG_CLASS(NVX_VehicleManager, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> UsedGameObjects;
    eng::RefList<eng::Behaviour> UsedScripts;
    eng::Ref<eng::GameObject> spawnPlayer;
    bool onCar = false;
    bool OnTrigger = false;
    eng::Ref<eng::GameObject> Player;
    eng::Ref<eng::GameObject> Canvas;

    void GetPlayer();
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

private:
    void SetInside(bool inside);
};
