#include "game/devtools/ScreenShotScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void ScreenShotScript::Start() { imageName = PrefKeys::ImageName.Get(); }

void ScreenShotScript::TakeScreenShot() {
    inScreenShot = true;
    Log::Info("Taking Screen Shot");
    imageName += 1;
    PrefKeys::ImageName.Set(imageName);
    Log::Info("Capturing Screen Shot");
    ScreenCapture::CaptureScreenshot(FileName(imageName), resolutionX);
    Log::Info("Done Screen Shot Capture");
    // A sequence frame halts the game while it is written; the next frame of play follows.
    if (TakingScreenShots && !paused) Time::timeScale = 1;
}

// Keys are read once per frame: a physics step does not come in every frame (a release would be
// missed) and can come several times in one (a screenshot taken twice), and none comes at time
// scale 0, where a sequence or the pause holds the game.
void ScreenShotScript::Update() {
    if (LockCurser) {
        Cursor::lockState = CursorLockMode::Locked;
        Cursor::visible = false;
    }
    if (Input::GetKeyUp("i")) StartRecording = true;
    if (Input::GetKeyUp("o")) {
        StartRecording = false;
        CancelInvoke("TakeScreenShot");
    }
    if (StartRecording) {
        TakingScreenShots = true;
    } else if (TakingScreenShots) {
        TakingScreenShots = false;
        if (!paused) Time::timeScale = 1;
    }

    if (AllowMovement) MoveCamera();
    if (Input::GetKeyUp("f")) TakeScreenShot();
    if (Input::GetKeyUp("p")) {
        paused = !paused;
        Time::timeScale = paused ? 0 : 1;
        Log::Info(paused ? "Pause" : "Resume");
    }
    if (TakingScreenShots) {
        CurrentTime += Time::deltaTime;
        Log::Info("Current time {}", CurrentTime);
        const float interval = VideoRecordingFPS > 0 ? 1 / VideoRecordingFPS : 0;
        if (interval > 0 && CurrentTime > interval) {
            // Keep what is over the interval, or a 12 fps sequence of a 60 fps game comes out at
            // 10; after a stall start afresh rather than catch up in a burst.
            CurrentTime -= interval;
            if (CurrentTime > interval) CurrentTime = 0;
            Time::timeScale = 0;
            Invoke("TakeScreenShot", 0);
        }
    }
    if (inScreenShot) {
        Log::Info("Out of Screen Shot");
        inScreenShot = false;
    }
}

void ScreenShotScript::MoveCamera() {
    Transform& t = transform();
    // The fly camera works in real time, so it flies while the game is paused.
    const float dt = Time::unscaledDeltaTime;
    Vec3 move(0);
    if (Input::GetKey("w")) move += t.forward();
    if (Input::GetKey("s")) move -= t.forward();
    if (Input::GetKey("d")) move += t.right();
    if (Input::GetKey("a")) move -= t.right();
    t.SetPosition(t.position() + move * MoveSpeed * dt);

    const float mx = Input::GetAxis("Mouse X"), my = Input::GetAxis("Mouse Y");
    switch (axes) {
        case RotationAxes::MouseXAndY: {
            const float yaw = t.localEulerAngles().y + mx * sensitivityX;
            rotationY = std::clamp(rotationY + my * sensitivityY, minimumY, maximumY);
            t.SetLocalEulerAngles(Vec3(-rotationY, yaw, 0));
            break;
        }
        case RotationAxes::MouseX: t.Rotate(Vec3(0, mx * sensitivityX, 0)); break;
        case RotationAxes::MouseY: {
            rotationY = std::clamp(rotationY + my * sensitivityY, minimumY, maximumY);
            t.SetLocalEulerAngles(Vec3(-rotationY, t.localEulerAngles().y, 0));
            break;
        }
    }
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel != 0) {
        Log::Info("Zoom Value {}", wheel);
        Zoom(wheel);
    }
}

// The camera moves by what the zoom actually changed, so at the limit it moves only by the room
// that was left, and the position and ZoomAmount never part.
void ScreenShotScript::Zoom(float wheel) {
    if (wheel == 0 || !std::isfinite(wheel)) return;
    const float before = ZoomAmount;
    ZoomAmount = std::clamp(ZoomAmount + wheel, -MaxZoom, MaxZoom);
    const float step = ZoomAmount - before;
    Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * (step * ZoomSpeed));
}

ENG_REGISTER(ScreenShotScript)
void ScreenShotScript::Bind(ClassBuilder<ScreenShotScript>& c) {
    c.enumeration<RotationAxes>("RotationAxes", {{"MouseXAndY", RotationAxes::MouseXAndY},
                                                 {"MouseX", RotationAxes::MouseX},
                                                 {"MouseY", RotationAxes::MouseY}});
    c.field("ImagePrefix", &ScreenShotScript::ImagePrefix)
        .field("imageName", &ScreenShotScript::imageName)
        .field("resolutionX", &ScreenShotScript::resolutionX)
        .field("CurrentTime", &ScreenShotScript::CurrentTime)
        .field("TakingScreenShots", &ScreenShotScript::TakingScreenShots)
        .field("VideoRecordingFPS", &ScreenShotScript::VideoRecordingFPS)
        .field("StartRecording", &ScreenShotScript::StartRecording)
        .field("inScreenShot", &ScreenShotScript::inScreenShot)
        .field("paused", &ScreenShotScript::paused)
        .field("AllowMovement", &ScreenShotScript::AllowMovement)
        .field("axes", &ScreenShotScript::axes)
        .field("sensitivityX", &ScreenShotScript::sensitivityX)
        .field("sensitivityY", &ScreenShotScript::sensitivityY)
        .field("minimumX", &ScreenShotScript::minimumX)
        .field("maximumX", &ScreenShotScript::maximumX)
        .field("minimumY", &ScreenShotScript::minimumY)
        .field("maximumY", &ScreenShotScript::maximumY)
        .field("rotationY", &ScreenShotScript::rotationY)
        .field("MoveSpeed", &ScreenShotScript::MoveSpeed)
        .field("ZoomAmount", &ScreenShotScript::ZoomAmount)
        .field("MaxZoom", &ScreenShotScript::MaxZoom)
        .field("ZoomSpeed", &ScreenShotScript::ZoomSpeed)
        .field("LockCurser", &ScreenShotScript::LockCurser)
        .op("TakeScreenShot", &ScreenShotScript::TakeScreenShot)
        .op("MoveCamera", &ScreenShotScript::MoveCamera);
}
