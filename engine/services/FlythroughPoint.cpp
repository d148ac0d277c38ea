/*
 * Works out which triggers a point calls, and registers the point's fields for content.
 */
#include "engine/services/FlythroughPoint.h"

#include "engine/scene/GameObject.h"

namespace eng {

std::vector<FlythroughTrigger*> FlythroughPoint::Triggers() const {
    std::vector<FlythroughTrigger*> out;
    if (triggers.empty()) return gameObject().GetComponents<FlythroughTrigger>();
    // References that resolve to nothing are dropped. A list holding only such entries gives no
    // triggers; it does not fall back to the object's own.
    for (auto& t : triggers)
        if (FlythroughTrigger* p = t.get()) out.push_back(p);
    return out;
}

ENG_REGISTER(FlythroughPoint)
void FlythroughPoint::Bind(ClassBuilder<FlythroughPoint>& c) {
    c.field("holdTime", &FlythroughPoint::holdTime)
        .field("travelTime", &FlythroughPoint::travelTime)
        .field("ease", &FlythroughPoint::ease)
        .field("triggers", &FlythroughPoint::triggers);
}

}  // namespace eng
