#pragma once
// The first-person view control: the look axes "Mouse X" and "Mouse Y" turn the object about
// the vertical axis, pitch it, or both. Usually the player's body carries the yaw and its
// camera the pitch. The kill sequence removes it to take the view away from the player.
#include "engine/scene/Behaviour.h"

class NVX_MouseLook : public eng::Behaviour {
    ENG_CLASS(NVX_MouseLook, eng::Behaviour)
public:
    enum class RotationAxes : int { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15;   // degrees per unit of the axis
    float sensitivityY = 15;
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;   // pitch limits, degrees above the horizon
    float rotationY = 0;                   // current pitch, degrees above the horizon

    void Start() override;
    void Update() override;
};
