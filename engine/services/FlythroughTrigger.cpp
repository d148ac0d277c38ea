/*
 * Registers the trigger's flags as fields and its start and end calls as operations.
 */
#include "engine/services/FlythroughTrigger.h"

#include "engine/services/FlythroughPoint.h"

namespace eng {

ENG_REGISTER(FlythroughTrigger)
void FlythroughTrigger::Bind(ClassBuilder<FlythroughTrigger>& c) {
    // The casts spell out the bound signature, so an overload in this class cannot make the name
    // ambiguous.
    c.field("m_triggerAtStart", &FlythroughTrigger::m_triggerAtStart)
        .field("m_triggerOnUpdate", &FlythroughTrigger::m_triggerOnUpdate)
        .field("m_triggerAtEnd", &FlythroughTrigger::m_triggerAtEnd)
        .op("OnStart", static_cast<void (FlythroughTrigger::*)(FlythroughPoint*)>(&FlythroughTrigger::OnStart))
        .op("OnEnd", static_cast<void (FlythroughTrigger::*)(FlythroughPoint*)>(&FlythroughTrigger::OnEnd));
}

}  // namespace eng
