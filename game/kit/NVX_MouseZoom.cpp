/*
 * Decides each frame whether the view is zoomed and eases the camera's field of view toward the
 * matching angle. The button sets isZoomed only while nothing blocks it; otherwise the flag keeps
 * its last value, which is how a zoom set through WeaponAimIn lasts. The camera and the weapons
 * manager are held as references that can go empty and are bound again when needed.
 */
#include "game/kit/NVX_MouseZoom.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/inventory/InteractionFlags.h"
#include "game/weapons/NVX_WeaponsManager.h"

using namespace eng;

void NVX_MouseZoom::GetPlayer() {
    // Replaces the camera even if one was assigned by hand or found by Start.
    cam = Camera::main();
    BindWeapons();
}

// The player's own manager first (the one on his object), else the scene's.
void NVX_MouseZoom::BindWeapons() {
    weapons_ = gameObject().GetComponentInChildren<NVX_WeaponsManager>(true);
    if (!weapons_)
        if (Scene* s = gameObject().scene()) weapons_ = s->FindObjectOfType<NVX_WeaponsManager>();
}

// An inactive object hears no "GetPlayer": what came meanwhile is bound as it comes back.
void NVX_MouseZoom::OnEnable() {
    // Before the first Start there is nothing to do, as Start binds the weapons itself.
    if (started_) BindWeapons();
}

void NVX_MouseZoom::Start() {
    started_ = true;
    // A camera below this object is preferred to the scene's main one.
    if (!cam) cam = gameObject().GetComponentInChildren<Camera>();
    if (!cam) cam = Camera::main();
    BindWeapons();
}

bool NVX_MouseZoom::GunBlocksZoom() {
    const NVX_WeaponsManager* m = weapons_.get();
    // An empty reference with a nonzero id once pointed at a manager; one that found nothing has
    // id 0 and is skipped.
    if (!m && weapons_.id() != 0) {   // it went: once more, then no further search until a new day
        BindWeapons();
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
    // The exponential makes the easing independent of frame rate: at 8 per second, 0.1 s covers
    // about 0.55 of the gap in one frame or in two of 0.05. From 60 toward 35 that gives about
    // 46.2.
    const float t = 1 - std::exp(-smooth * Time::deltaTime);
    c->fieldOfView += (target - c->fieldOfView) * t;
    // The easing only ever nears its target, so the last hundredth of a degree is jumped.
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
