#pragma once
// On the player: when the clown strikes, the view controls are taken away and the view turns
// toward the clown. The point it turns to stays in `Target`, where the corpse's camera
// (DeathLookCamera) finds it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/enemy/SmoothLookAt.h"
#include "game/kit/NVX_MouseLook.h"

class DeathLook : public eng::Behaviour {
    ENG_CLASS(DeathLook, eng::Behaviour)
public:
    eng::RefList<NVX_MouseLook> Mouse;             // the player's view controls
    eng::RefList<SmoothLookAt> DeathLookTargets;   // look-ats on the player's view
    eng::Ref<eng::GameObject> Target;              // the point the view turns to, once the clown strikes

    void SetTargetAndStart(eng::GameObject* target);
};
