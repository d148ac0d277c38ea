/*
 * Registers the component and binds its two scale values as named fields; its only logic is the
 * inline Start.
 */
#include "game/devtools/FPSParticleSystemScaler.h"

#include "engine/scene/GameObject.h"

ENG_REGISTER(FPSParticleSystemScaler)
void FPSParticleSystemScaler::Bind(eng::ClassBuilder<FPSParticleSystemScaler>& c) {
    c.field("particlesScale", &FPSParticleSystemScaler::particlesScale).field("oldScale", &FPSParticleSystemScaler::oldScale);
}
