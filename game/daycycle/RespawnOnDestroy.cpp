#include "game/daycycle/RespawnOnDestroy.h"

#include "engine/scene/Engine.h"
#include "game/kit/SceneTeardown.h"

using namespace eng;

void RespawnOnDestroy::OnDestroy() {
    const Template* t = Object.get();
    if (!t || SceneTeardown::InProgress()) return;
    // Going down with its parent: there is nothing left to stand in for it.
    GameObject* parent = transform().parentObject();
    if (parent && parent->IsDestroyed()) return;
    Instantiate(*t, transform().position(), transform().rotation(), parent);
}

ENG_REGISTER(RespawnOnDestroy)
void RespawnOnDestroy::Bind(ClassBuilder<RespawnOnDestroy>& c) {
    c.field("Object", &RespawnOnDestroy::Object).field("Duration", &RespawnOnDestroy::Duration);
}
