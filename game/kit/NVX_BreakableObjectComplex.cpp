/*
 * Wears health down with each positive hit and, on the hit that spends it, swaps the object for
 * loose pieces and pushes their rigid bodies outward.
 */
#include "game/kit/NVX_BreakableObjectComplex.h"

#include "engine/physics/Rigidbody.h"
#include "game/kit/Breakage.h"

using namespace eng;

void NVX_BreakableObjectComplex::applyDamage(int damage) {
    if (broken || damage <= 0) return;
    health -= damage;
    if (health > 0) return;
    // Set before the swap, so a later hit returns at the guard and cannot break the object again.
    broken = true;
    // Taken before Break is handed this object, so the push does not depend on what becomes of it.
    const Vec3 centre = transform().position();
    // A null result leaves nothing to push; the object counts as broken all the same.
    if (GameObject* pieces = breakage::Break(gameObject(), brokenPieces, breakSound))
        for (Rigidbody* body : pieces->GetComponentsInChildren<Rigidbody>())
            body->AddExplosionForce(breakForce, centre, breakRadius, 0.2f, ForceMode::Impulse);
}

ENG_REGISTER(NVX_BreakableObjectComplex)
void NVX_BreakableObjectComplex::Bind(ClassBuilder<NVX_BreakableObjectComplex>& c) {
    c.field("health", &NVX_BreakableObjectComplex::health)
        .field("brokenPieces", &NVX_BreakableObjectComplex::brokenPieces)
        .field("breakSound", &NVX_BreakableObjectComplex::breakSound)
        .field("breakForce", &NVX_BreakableObjectComplex::breakForce)
        .field("breakRadius", &NVX_BreakableObjectComplex::breakRadius)
        .field("broken", &NVX_BreakableObjectComplex::broken)
        .op("applyDamage", &NVX_BreakableObjectComplex::applyDamage);
}
