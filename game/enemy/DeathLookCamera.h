#pragma once
// On the camera of the player's corpse: the last view of a death. It keeps the clown (the point
// the dying player's view turned to) in the middle of the picture, and a camera that would end
// inside furniture or behind it (a kill beside the kitchen table leaves the corpse's eye under
// the table top) is moved up and out to the nearest place with room around it and a clear line
// to the clown. It changes only what the player sees: the death runs as before.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class DeathLookCamera : public eng::Behaviour {
    ENG_CLASS(DeathLookCamera, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> target;   // the clown's death-look point; found from the dying player
    float clearance = 0.15f;            // room kept free around the eye, metres
    float turnSpeed = 6;                // share of the remaining turn made per second
    float roll = 10;                    // degrees the fallen view leans

    // True when the eye at `p` has room around it and a clear line to `target`.
    bool CanSee(eng::Vec3 p) const;

    void Awake() override;
    void LateUpdate() override;

private:
    void Place();
    bool placed_ = false;
};
