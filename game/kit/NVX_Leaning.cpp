/*
 * Turns the held lean inputs into a target roll about the local z axis and eases the object's
 * rotation toward it each frame.
 */
#include "game/kit/NVX_Leaning.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/InteractionFlags.h"

using namespace eng;

void NVX_Leaning::Update() {
    canLean = !InteractionBlocksInput();
    // Leaves before isLeaning is written, so a lean under way keeps both its flag and its roll
    // until input is free again.
    if (!canLean) return;
    float z = 0;
    // Right wins when both are held; any trigger value leans fully.
    if (Input::GetAxis("RightTrigger") != 0 || Input::GetKey(KeyCode::X)) {
        isLeaning = true;
        z = -angle;
    } else if (Input::GetAxis("LeftTrigger") != 0 || Input::GetKey(KeyCode::Z)) {
        isLeaning = true;
        z = angle;
    } else {
        isLeaning = false;
    }
    Transform& t = transform();
    // At the default rate a frame of 0.02 s covers 5 x 0.02 = 0.1 of the way that remains. The
    // target has no pitch or yaw, so those ease to zero too.
    t.SetLocalRotation(math::Slerp(t.localRotation(), math::Euler(Vec3(0, 0, z)), Time::deltaTime * smoothTime));
}

ENG_REGISTER(NVX_Leaning)
void NVX_Leaning::Bind(ClassBuilder<NVX_Leaning>& c) {
    c.field("isLeaning", &NVX_Leaning::isLeaning)
        .field("canLean", &NVX_Leaning::canLean)
        .field("smoothTime", &NVX_Leaning::smoothTime)
        .field("angle", &NVX_Leaning::angle);
}
