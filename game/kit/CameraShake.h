#pragma once
// Shakes the player's view when something hits hard nearby (the message "Shake" with its
// strength, as an explosion sends it): the holder jolts and the jolt dies away over `duration`.
// Like the head bob it moves the holder by the change of its offset each frame, so it adds to
// whatever else moves it. The "CameraShake" setting switched off keeps the view still.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class CameraShake : public eng::Behaviour {
    ENG_CLASS(CameraShake, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> target;   // what shakes; its own object when left empty
    float scale = 0.05f;                // units of jolt per unit of strength
    float maxOffset = 0.15f;
    float duration = 0.6f;
    float frequency = 22;               // jolts a second
    float strength = 0;                 // left now, dying away
    eng::Vec3 applied{0};

    static bool Enabled();
    void Shake(float amount);
    void Update() override;
    void OnDisable() override;

private:
    float t_ = 0, start_ = 0;
    eng::GameObject* Target() const;
    void Move(eng::Vec3 offset);
};
