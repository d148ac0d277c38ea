#pragma once
// A key lying in a trigger volume: the player walking into it unlocks the zone door and the key
// is gone.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class KeyScript : public eng::Behaviour {
    ENG_CLASS(KeyScript, eng::Behaviour)
public:
    std::string PlayerTag = "Player";
    eng::Ref<eng::GameObject> Door;       // carries the DoorScript
    void GetKey();
    void OnTriggerEnter(eng::Collider* other) override;

private:
    bool taken_ = false;
};
