/*
 * Adds the look axes to the object's local angles each frame, within limits. Yaw is read back from
 * the transform every time, whereas pitch is carried in rotationY, which Start must seed from the
 * transform before the first Update. Pitch counts upward in rotationY but has the opposite sign in
 * the Euler angle, hence the negations.
 */
#include "game/kit/NVX_MouseLook.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/InteractionFlags.h"

using namespace eng;

namespace {
// Folds an angle from 0 to 360 into -180 to 180, so 350 becomes -10, and limits on both sides of
// zero can work.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

void NVX_MouseLook::Start() {
    // Carry on from the pitch the object was given instead of snapping level.
    rotationY = math::Clamp(-Signed(transform().localEulerAngles().x), minimumY, maximumY);
}

// The axes are per-frame pointer movements, so they are not scaled by the frame's duration.
// The touch look pad has already scaled its share by the stored "MouseSensitivity".
void NVX_MouseLook::Update() {
    if (InteractionBlocksInput()) return;
    const float dx = Input::GetAxis("Mouse X") * sensitivityX;
    const float dy = Input::GetAxis("Mouse Y") * sensitivityY;
    Transform& t = transform();
    const Vec3 e = t.localEulerAngles();
    switch (axes) {
        case RotationAxes::MouseXAndY: {
            // A yaw of 170 plus 20 is stored as 190 and folds to -170 on the next frame, so
            // turning has no end stop. The default limits of 360 are reached only if a single
            // frame adds more than 180.
            const float yaw = math::Clamp(Signed(e.y) + dx, minimumX, maximumX);
            rotationY = math::Clamp(rotationY + dy, minimumY, maximumY);
            t.SetLocalEulerAngles({-rotationY, yaw, 0});
            break;
        }
        case RotationAxes::MouseX: {
            const float yaw = math::Clamp(Signed(e.y) + dx, minimumX, maximumX);
            // Pitch and roll are passed through, so yaw alone changes.
            t.SetLocalEulerAngles({e.x, yaw, e.z});
            break;
        }
        case RotationAxes::MouseY:
            rotationY = math::Clamp(rotationY + dy, minimumY, maximumY);
            // Pitch comes from rotationY, so a pitch written by other code is overwritten; yaw is
            // kept and roll is set to zero.
            t.SetLocalEulerAngles({-rotationY, e.y, 0});
            break;
    }
}

ENG_REGISTER(NVX_MouseLook)
void NVX_MouseLook::Bind(ClassBuilder<NVX_MouseLook>& c) {
    c.enumeration<RotationAxes>("RotationAxes", {{"MouseXAndY", RotationAxes::MouseXAndY},
                                                 {"MouseX", RotationAxes::MouseX},
                                                 {"MouseY", RotationAxes::MouseY}})
        .field("axes", &NVX_MouseLook::axes)
        .field("sensitivityX", &NVX_MouseLook::sensitivityX)
        .field("sensitivityY", &NVX_MouseLook::sensitivityY)
        .field("minimumX", &NVX_MouseLook::minimumX)
        .field("maximumX", &NVX_MouseLook::maximumX)
        .field("minimumY", &NVX_MouseLook::minimumY)
        .field("maximumY", &NVX_MouseLook::maximumY)
        .field("rotationY", &NVX_MouseLook::rotationY);
}
