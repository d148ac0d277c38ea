#pragma once
// The frame time and frame rate across the top of the screen, smoothed over about ten frames.
#include <string>

#include "engine/scene/Behaviour.h"

class FPSDisplay : public eng::Behaviour {
    ENG_CLASS(FPSDisplay, eng::Behaviour)
public:
    float deltaTime = 0;
    void Update() override;
    void OnGUI() override;
    std::string Text() const;   // "16.7 ms (60 fps)"
};
