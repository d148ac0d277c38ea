#pragma once
// A point of interest of a camera flythrough: the camera's pose there is the object's world
// pose. The camera waits `holdTime` seconds at the point, then travels `travelTime` seconds to
// the next one along the path with the point's easing.
#include "engine/scene/Behaviour.h"
#include "engine/services/FlythroughTrigger.h"
#include "engine/services/Tween.h"

namespace eng {

class FlythroughPoint : public Behaviour {
    ENG_CLASS(FlythroughPoint, Behaviour)
public:
    float holdTime = 0;
    float travelTime = 2;
    Ease ease = Ease::easeInOutSine;
    // Called at this point; when the list is empty, the triggers on the point's own object.
    RefList<FlythroughTrigger> triggers;

    std::vector<FlythroughTrigger*> Triggers() const;
};

}  // namespace eng
