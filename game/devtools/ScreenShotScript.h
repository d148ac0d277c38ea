#pragma once
// The developers' camera: F takes a screenshot at `resolutionX` times the screen size, I starts
// and O stops an image sequence at VideoRecordingFPS frames per second of game time, P pauses
// the game, and with AllowMovement the camera flies (W A S D, the mouse, the wheel). Files are
// named ImagePrefix + number + ".png" in the data folder; the number lives in "ImageName", so a
// restart goes on where the last run stopped.
#include <string>

#include "engine/scene/Behaviour.h"

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class ScreenShotScript : public eng::Behaviour {
    ENG_CLASS(ScreenShotScript, eng::Behaviour)
public:
    std::string ImagePrefix = "Image ";
    int imageName = 0;
    int resolutionX = 4;
    float CurrentTime = 0;
    bool TakingScreenShots = false;
    float VideoRecordingFPS = 12;
    bool StartRecording = false;
    bool inScreenShot = false;
    bool paused = false;
    bool AllowMovement = false;
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15, sensitivityY = 15;
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float rotationY = 0;
    float MoveSpeed = 20;
    float ZoomAmount = 0;
    float MaxZoom = 100000000;
    float ZoomSpeed = 10;
    bool LockCurser = false;

    void Start() override;
    void Update() override;
    void TakeScreenShot();
    void MoveCamera();
    void Zoom(float wheel);   // one wheel step of `wheel`
    std::string FileName(int number) const { return ImagePrefix + std::to_string(number) + ".png"; }
};
