#include "game/kit/NVX_MouseZoom.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/inventory/InteractionFlags.h"

using namespace eng;

namespace {
// The weapons manager is read by name, so the zoom does not depend on the weapons' headers and
// works the same in a scene without weapons.
bool ManagerFlag(const Component& manager, const char* field) {
    const FieldInfo* f = manager.GetClass().FindField(field);
    if (!f) return false;
    Value v = f->type->get(f->Ptr(const_cast<Object*>(static_cast<const Object*>(&manager))));
    return v.kind == Value::Kind::Bool && v.b;
}
}  // namespace

void NVX_MouseZoom::GetPlayer() { cam = Camera::main(); }

void NVX_MouseZoom::Start() {
    if (!cam) cam = gameObject().GetComponentInChildren<Camera>();
    if (!cam) cam = Camera::main();
}

bool NVX_MouseZoom::GunBlocksZoom() const {
    static const ClassInfo* managerClass = Registry::Find("NVX_WeaponsManager");
    if (!managerClass) return false;
    Engine* e = Engine::CurrentOrNull();
    const Component* m = e ? e->scene().FindObjectOfType(*managerClass) : nullptr;
    return m && (ManagerFlag(*m, "aiming") || ManagerFlag(*m, "usingGun"));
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
