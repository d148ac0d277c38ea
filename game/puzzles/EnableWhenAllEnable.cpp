/*
 * Polls the watched objects and activates the targets once none is found switched off. Without
 * SelfDestructAfter this repeats each frame, so a target switched off meanwhile comes back on.
 */
#include "game/puzzles/EnableWhenAllEnable.h"

#include "engine/scene/Engine.h"

using namespace eng;

void EnableWhenAllEnable::LateUpdate() {
    // Empty references do not hold the result back, and an empty list passes at once.
    for (auto& g : ToCheck)
        if (GameObject* o = g.get(); o && !o->activeSelf()) return;
    for (auto& g : ToEnable)
        if (GameObject* o = g.get()) o->SetActive(true);
    if (SelfDestructAfter) Destroy(&gameObject());
}

ENG_REGISTER(EnableWhenAllEnable)
void EnableWhenAllEnable::Bind(ClassBuilder<EnableWhenAllEnable>& c) {
    c.field("ToCheck", &EnableWhenAllEnable::ToCheck)
        .field("ToEnable", &EnableWhenAllEnable::ToEnable)
        .field("SelfDestructAfter", &EnableWhenAllEnable::SelfDestructAfter);
}
