/*
 * Copies the visibility into the group every frame, and already in Start so the first state is
 * right; without a canvas group nothing happens.
 */
#include "game/menus/DisableWhenInvisible.h"

#include "engine/scene/GameObject.h"

using namespace eng;

void DisableWhenInvisible::Start() {
    Group = gameObject().GetComponent<CanvasGroup>();
    Update();
}

void DisableWhenInvisible::Update() {
    if (CanvasGroup* g = Group.get()) g->blocksRaycasts = g->alpha != 0;
}

ENG_REGISTER(DisableWhenInvisible)
void DisableWhenInvisible::Bind(ClassBuilder<DisableWhenInvisible>& c) { c.field("Group", &DisableWhenInvisible::Group); }
