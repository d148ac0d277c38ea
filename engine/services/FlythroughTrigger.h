#pragma once
// Something that happens at a point of interest of a camera flythrough. The flythrough calls
// OnStart when it reaches the point (the first point: when it starts), OnUpdate while it travels
// on from the point, and OnEnd when it moves on past the point (the last point: when it ends).
// The flags are for triggers that want to know which calls they asked for; the flythrough calls
// every trigger of a point whatever they say.
#include "engine/scene/Behaviour.h"

namespace eng {

class FlythroughPoint;

class FlythroughTrigger : public Behaviour {
    ENG_CLASS(FlythroughTrigger, Behaviour)
public:
    bool m_triggerAtStart = false;
    bool m_triggerOnUpdate = false;
    bool m_triggerAtEnd = false;

    virtual void OnStart(FlythroughPoint* poi) { (void)poi; }
    // `progress` runs from 0 at the point to 1 at the next one.
    virtual void OnUpdate(FlythroughPoint* poi, float progress) { (void)poi, (void)progress; }
    virtual void OnEnd(FlythroughPoint* poi) { (void)poi; }
};

}  // namespace eng
