/*
 * Switches on each listed object that still exists, once at start; nothing here switches them off
 * again.
 */
#include "game/inventory/NVX_ActiveOnStart.h"

using namespace eng;

void NVX_ActiveOnStart::Start() {
    for (auto& g : ToActiveObjects)
        if (GameObject* o = g.get()) o->SetActive(true);
}

ENG_REGISTER(NVX_ActiveOnStart)
void NVX_ActiveOnStart::Bind(ClassBuilder<NVX_ActiveOnStart>& c) {
    c.field("ToActiveObjects", &NVX_ActiveOnStart::ToActiveObjects);
}
