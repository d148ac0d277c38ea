/*
 * Drives the player from a clock that starts in Start. Update sets bearing and view, places the
 * clown once, then taps the slot key and the trigger as their times come; drawn_, released_,
 * placed_ and nextShot_ remember which steps are done.
 */
#include "game/weapons/WeaponDemo.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "game/enemy/RayofSight.h"
#include "game/kit/NVX_MouseLook.h"

using namespace eng;

void WeaponDemo::Start() {
    start_ = Time::time;
    GetPlayer();
}

void WeaponDemo::GetPlayer() {
    player_ = Find("Player");
    look_ = Ref<NVX_MouseLook>();
    if (GameObject* p = player_.get())
        for (NVX_MouseLook* look : p->GetComponentsInChildren<NVX_MouseLook>())
            if (look->gameObject().name() == "MouseLook") look_ = look;
    // Once placed, the clown is not looked up again and stays out of the demo's hands.
    if (!placed_) clown_ = Find("ClownEnemy");
}

void WeaponDemo::Update() {
    const float t = Time::time - start_;
    GameObject* player = player_.get();
    // Without a player the keys and shots wait too.
    if (!player) return;
    const bool turned = turnAt >= 0 && t >= turnAt;
    player->transform().SetEulerAngles({0, turned ? turnYaw : yaw, 0});
    if (turned && turnPosition != Vec3(0)) player->transform().SetPosition(turnPosition);
    // rotationY has the opposite sign: a pitch of 10 is written as -10.
    if (NVX_MouseLook* look = look_.get()) look->rotationY = -(turned ? turnPitch : pitch);
    if (!placed_)
        if (GameObject* clown = clown_.get()) {
            if (blindClown)
                if (auto* sight = clown->GetComponent<RayofSight>()) sight->InSightDistance = 0;
            clown->transform().SetPosition(clownAt);
            placed_ = true;
        }
    const KeyCode key = slot == 2 ? KeyCode::Alpha2 : slot == 3 ? KeyCode::Alpha3 : KeyCode::Alpha1;
    // Tested before the press below, so the key goes up one Update after it went down, not in the
    // same one.
    if (drawn_ && !released_) {
        Input::Script().Key(key, false);
        released_ = true;
    }
    if (!drawn_ && t >= drawAt) {
        Input::Script().Key(key, true);
        drawn_ = true;
    }
    // Fires at most one shot per frame and in list order, so fireAt must ascend: with {2, 1} the
    // second shot waits for the first.
    if (nextShot_ < fireAt.size() && t >= fireAt[nextShot_]) {
        Input::Script().Tap("WeaponShoot");
        ++nextShot_;
    }
}

ENG_REGISTER(WeaponDemo)
void WeaponDemo::Bind(ClassBuilder<WeaponDemo>& c) {
    c.field("slot", &WeaponDemo::slot)
        .field("drawAt", &WeaponDemo::drawAt)
        .field("yaw", &WeaponDemo::yaw)
        .field("pitch", &WeaponDemo::pitch)
        .field("fireAt", &WeaponDemo::fireAt)
        .field("turnAt", &WeaponDemo::turnAt)
        .field("turnYaw", &WeaponDemo::turnYaw)
        .field("turnPitch", &WeaponDemo::turnPitch)
        .field("turnPosition", &WeaponDemo::turnPosition)
        .field("blindClown", &WeaponDemo::blindClown)
        .field("clownAt", &WeaponDemo::clownAt)
        .op("GetPlayer", &WeaponDemo::GetPlayer);
}
