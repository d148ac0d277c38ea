#pragma once
// A picture frame that cycles through its pictures: the shown one slides out, the next slides
// in from its entering place. One of the pictures is the right one.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class FrameChanger : public eng::Behaviour {
    ENG_CLASS(FrameChanger, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> Frames;
    int CurrentFrame = 0;
    eng::Vec3 InPosition{0}, OutPosition{0}, StartPosition{0};   // local positions
    float animationTime = 0;
    int CorrectFigureIndex = 0;
    bool isCorrect = false;

    void ChangeFrame();
    void OutFrame(eng::GameObject* frame);
    void InFrame(eng::GameObject* frame);
    void TweenFrameToPosition(eng::GameObject* frame, eng::Vec3 position);

    void Start() override;
};
