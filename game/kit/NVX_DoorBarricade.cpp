/*
 * Wears health down with each positive hit and breaks the plank once when none is left.
 */
#include "game/kit/NVX_DoorBarricade.h"

#include "engine/scene/Engine.h"
#include "game/kit/Breakage.h"

using namespace eng;

void NVX_DoorBarricade::ApplyDamage(int damage) {
    if (health <= 0 || damage <= 0) return;
    health -= damage;
    if (health > 0) return;
    // Zero doubles as the broken mark that the guard tests. A hit of 150 on 100 gives -50, stored
    // as 0.
    health = 0;
    breakage::Break(gameObject(), brokenPieces, breakSound);
}

ENG_REGISTER(NVX_DoorBarricade)
void NVX_DoorBarricade::Bind(ClassBuilder<NVX_DoorBarricade>& c) {
    c.field("health", &NVX_DoorBarricade::health)
        .field("brokenPieces", &NVX_DoorBarricade::brokenPieces)
        .field("breakSound", &NVX_DoorBarricade::breakSound)
        .op("ApplyDamage", &NVX_DoorBarricade::ApplyDamage);
}
