/*
 * Calls FreeJin on the assigned captive from Start; without one it logs an error and frees nobody.
 */
#include "game/puzzles/FreeJin.h"

#include "engine/scene/GameObject.h"

using namespace eng;

void FreeJin::Start() {
    if (JinAI* jin = AI.get()) jin->FreeJin();
    else Log::Error("FreeJin {}: no captive (AI) to free", gameObject().name());
}

ENG_REGISTER(FreeJin)
void FreeJin::Bind(ClassBuilder<FreeJin>& c) { c.field("AI", &FreeJin::AI); }
