#include "game/kit/NVX_MouseZoom.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/inventory/InteractionFlags.h"
#include "game/weapons/NVX_WeaponsManager.h"

using namespace eng;

void NVX_MouseZoom::GetPlayer() {
    cam = Camera::main();
    weapons_ = nullptr;
    sinceLook_ = 1e9f;
}

void NVX_MouseZoom::Start() {
    if (!cam) cam = gameObject().GetComponentInChildren<Camera>();
    if (!cam) cam = Camera::main();
}

bool NVX_MouseZoom::GunBlocksZoom() {
    const NVX_WeaponsManager* m = weapons_.get();
    sinceLook_ += Time::unscaledDeltaTime;
    if (!m && (weapons_.id() != 0 || sinceLook_ >= 0.5f)) {
        Engine* e = Engine::CurrentOrNull();
        weapons_ = e ? e->scene().FindObjectOfType<NVX_WeaponsManager>() : nullptr;
        sinceLook_ = 0;
        m = weapons_.get();
    }
    return m && (m->aiming || m->usingGun);
}

void NVX_MouseZoom::Update() {
    if (canZoom && !InteractionBlocksInput() && !GunBlocksZoom()) isZoomed = Input::GetButton("WeaponAim");
    if (!cam) cam = Camera::main();
    Camera* c = cam.get();
    if (!c) return;
    const float target = isZoomed ? zoom : normal;
    const float t = 1 - std::exp(-smooth * Time::deltaTime);
    c->fieldOfView += (target - c->fieldOfView) * t;
    if (std::abs(target - c->fieldOfView) < 0.01f) c->fieldOfView = target;
}

ENG_REGISTER(NVX_MouseZoom)
void NVX_MouseZoom::Bind(ClassBuilder<NVX_MouseZoom>& c) {
    c.field("isZoomed", &NVX_MouseZoom::isZoomed)
        .field("canZoom", &NVX_MouseZoom::canZoom)
        .field("normal", &NVX_MouseZoom::normal)
        .field("zoom", &NVX_MouseZoom::zoom)
        .field("smooth", &NVX_MouseZoom::smooth)
        .field("cam", &NVX_MouseZoom::cam)
        .op("WeaponAimIn", &NVX_MouseZoom::WeaponAimIn)
        .op("WeaponAimOut", &NVX_MouseZoom::WeaponAimOut)
        .op("GetPlayer", &NVX_MouseZoom::GetPlayer);
}
