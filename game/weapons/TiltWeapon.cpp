/*
 * Eases the local rotation twice per frame, first towards a yaw and roll from Mouse X, then
 * towards a pitch from Mouse Y.
 */
#include "game/weapons/TiltWeapon.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void TiltWeapon::Update() {
    const float f = Time::deltaTime * smooth;
    Transform& t = transform();
    const float a = on ? -(Input::GetAxis("Mouse X") * tiltAngle) : 0;
    t.SetLocalRotation(math::Slerp(t.localRotation(), math::Euler(Vec3(0, a, a)), f));
    const float b = on ? Input::GetAxis("Mouse Y") * tiltAngle : 0;
    // This target has no yaw or roll, so the second ease also takes back a little of the first.
    t.SetLocalRotation(math::Slerp(t.localRotation(), math::Euler(Vec3(b, 0, 0)), f));
}

ENG_REGISTER(TiltWeapon)
void TiltWeapon::Bind(ClassBuilder<TiltWeapon>& c) {
    c.field("smooth", &TiltWeapon::smooth).field("tiltAngle", &TiltWeapon::tiltAngle).field("on", &TiltWeapon::on);
}
