#pragma once
// The rule every flythrough trigger follows: a call without its point of interest is a content
// fault, told in the log, and the trigger does nothing.
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/FlythroughPoint.h"

inline bool GlidePoiSupplied(eng::FlythroughPoint* poi, const eng::Component& trigger) {
    if (poi) return true;
    eng::Log::Warning("Poi was not supplied on {} - exiting", trigger.gameObject().name());
    return false;
}
