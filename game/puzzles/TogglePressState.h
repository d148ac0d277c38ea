#pragma once
// A two-state on-screen button: each click holds its virtual button down or lets it go, and
// swaps the two faces.
#include "engine/input/TouchButton.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class TogglePressState : public eng::Behaviour {
    ENG_CLASS(TogglePressState, eng::Behaviour)
public:
    eng::Ref<eng::TouchButton> Handler;   // names the virtual button; the one on the same object
    eng::Ref<eng::GameObject> Pressed, UnPressed;
    bool press = false;

    void DidPressed();
    void Start() override;

private:
    void Faces();
};
