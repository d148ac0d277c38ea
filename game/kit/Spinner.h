#pragma once
// Turns its object at a steady speed; with a target it also counts the turns the target made
// and tells the target "Spun" after each full turn. Fans, clocks and the sandbox use it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class Spinner : public eng::Behaviour {
    ENG_CLASS(Spinner, eng::Behaviour)
public:
    float speed = 90;                 // degrees per second about the local up axis
    eng::Vec3 axis{0, 1, 0};
    eng::Ref<eng::GameObject> target; // told "Spun" with the turn count after each full turn
    int turns = 0;

    void Update() override;
    void Reverse() { speed = -speed; }
    void Stop() { speed = 0; }

private:
    float angle_ = 0;
};
