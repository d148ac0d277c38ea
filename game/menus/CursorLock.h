#pragma once
// Hides the pointer and locks it to the window as its scene starts (a scene played by mouse
// look from its first frame).
#include "engine/scene/Behaviour.h"

class CursorLock : public eng::Behaviour {
    ENG_CLASS(CursorLock, eng::Behaviour)
public:
    void Awake() override;
};
