#pragma once
// The patrol route of the kit's AI state machine: an ordered list of position markers. The
// display fields are for the editor's drawing of the route only.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

enum class PathDisplayMode : int { None = 0, Connections = 1, Paths = 2 };

class NVX_AIWaypointNetwork : public eng::Behaviour {
    ENG_CLASS(NVX_AIWaypointNetwork, eng::Behaviour)
public:
    PathDisplayMode DisplayMode = PathDisplayMode::Connections;
    int UIStart = 0;
    int UIEnd = 0;
    eng::RefList<eng::GameObject> Waypoints;

    // The waypoint after `index` along the route (wrapping), skipping missing markers; null when
    // the route has none.
    eng::GameObject* Next(int& index) const;
};
