/*
 * Reads the current engine's unloading flag; without an engine or the system it answers false.
 */
#include "game/kit/SceneTeardown.h"

bool SceneTeardown::InProgress() {
    eng::Engine* e = eng::Engine::CurrentOrNull();
    SceneTeardown* s = e ? e->GetSystem<SceneTeardown>() : nullptr;
    return s && s->unloading_;
}

ENG_SYSTEM(SceneTeardown)
