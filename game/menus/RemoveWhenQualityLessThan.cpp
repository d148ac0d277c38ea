#include "game/menus/RemoveWhenQualityLessThan.h"

#include "engine/scene/Engine.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

// The quality the player chose (the table's default while never chosen), not the level the
// engine happens to run at.
void RemoveWhenQualityLessThan::Start() {
    if (PrefKeys::QualityLevel.Get() < QualityIndex) Destroy(&gameObject());
}

ENG_REGISTER(RemoveWhenQualityLessThan)
void RemoveWhenQualityLessThan::Bind(ClassBuilder<RemoveWhenQualityLessThan>& c) {
    c.field("QualityIndex", &RemoveWhenQualityLessThan::QualityIndex);
}
