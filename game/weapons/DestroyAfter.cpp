/*
 * Schedules the object's removal at start; a negative delay counts as zero.
 */
#include "game/weapons/DestroyAfter.h"

#include <algorithm>

#include "engine/scene/Engine.h"

using namespace eng;

void DestroyAfter::Start() { Destroy(&gameObject(), std::max(0.0f, seconds)); }

ENG_REGISTER(DestroyAfter)
void DestroyAfter::Bind(ClassBuilder<DestroyAfter>& c) { c.field("seconds", &DestroyAfter::seconds); }
