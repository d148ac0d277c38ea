#pragma once
// Shows the pointer axes in its fields every frame, to check the input in the inspector.
#include "engine/scene/Behaviour.h"

class MouseMoveTest : public eng::Behaviour {
    ENG_CLASS(MouseMoveTest, eng::Behaviour)
public:
    float MouseX = 0, MouseY = 0;
    void Update() override;
};
