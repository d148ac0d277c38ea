/*
 * Hands the dying player's view to the clown: the mouse looks are destroyed, so that they no
 * longer turn the view, and the look-ats get the given point as their target.
 */
#include "game/enemy/DeathLook.h"

#include "engine/scene/Engine.h"

using namespace eng;

void DeathLook::SetTargetAndStart(GameObject* target) {
    Target = target;
    for (auto& m : Mouse)
        if (NVX_MouseLook* look = m.get()) Destroy(look);
    for (auto& l : DeathLookTargets)
        if (SmoothLookAt* look = l.get()) look->target = target;
}

ENG_REGISTER(DeathLook)
void DeathLook::Bind(ClassBuilder<DeathLook>& c) {
    c.field("Mouse", &DeathLook::Mouse)
        .field("DeathLookTargets", &DeathLook::DeathLookTargets)
        .field("Target", &DeathLook::Target)
        .op("SetTargetAndStart", &DeathLook::SetTargetAndStart);
}
