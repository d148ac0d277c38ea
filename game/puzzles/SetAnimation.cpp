/*
 * Measures speed from the change of position between frames, so it works whatever moves the
 * object. Moving 0.05 units in a 0.02 second frame gives 2.5.
 */
#include "game/puzzles/SetAnimation.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void SetAnimation::Start() {
    if (!Anim) Anim = gameObject().GetComponent<Animator>();
}

void SetAnimation::Update() {
    const Vec3 here = transform().position();
    // With time stopped there is no speed to measure: the last one is kept.
    if (Time::deltaTime > 0) dispSpeed = glm::length(here - lastPosition) / Time::deltaTime;
    if (Animator* a = Anim.get()) a->SetFloat("Speed", dispSpeed);
    // Stored even while time is stopped, so a move made then does not show up later as a burst of
    // speed.
    lastPosition = here;
}

ENG_REGISTER(SetAnimation)
void SetAnimation::Bind(ClassBuilder<SetAnimation>& c) {
    c.field("Anim", &SetAnimation::Anim).field("lastPosition", &SetAnimation::lastPosition).field("dispSpeed", &SetAnimation::dispSpeed);
}
