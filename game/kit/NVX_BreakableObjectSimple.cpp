/*
 * Wears health down with each positive hit and, on the hit that brings it to zero or below, swaps
 * the object for its broken version once.
 */
#include "game/kit/NVX_BreakableObjectSimple.h"

#include "game/kit/Breakage.h"

using namespace eng;

void NVX_BreakableObjectSimple::applyDamage(int damage) {
    if (broken || damage <= 0) return;
    health -= damage;
    if (health > 0) return;
    // Set before the swap so later hits return early. With the default health of 1, the first
    // positive hit already gets here.
    broken = true;
    breakage::Break(gameObject(), brokenObject, breakSound);
}

ENG_REGISTER(NVX_BreakableObjectSimple)
void NVX_BreakableObjectSimple::Bind(ClassBuilder<NVX_BreakableObjectSimple>& c) {
    c.field("health", &NVX_BreakableObjectSimple::health)
        .field("brokenObject", &NVX_BreakableObjectSimple::brokenObject)
        .field("breakSound", &NVX_BreakableObjectSimple::breakSound)
        .field("broken", &NVX_BreakableObjectSimple::broken)
        .op("applyDamage", &NVX_BreakableObjectSimple::applyDamage);
}
