/*
 * Finds the next patrol marker in a circular list; the caller keeps the index, which moves on to
 * the marker found and stays as it was when there is none.
 */
#include "game/inventory/NVX_AIWaypointNetwork.h"

using namespace eng;

GameObject* NVX_AIWaypointNetwork::Next(int& index) const {
    const int n = int(Waypoints.size());
    if (n == 0) return nullptr;
    for (int step = 1; step <= n; ++step) {
        // The second modulo lifts a negative remainder: index -3, n 3, step 1 gives -2, then 1.
        // Step n lands on the starting marker, so a lone marker is returned again.
        int k = ((index + step) % n + n) % n;
        if (GameObject* g = Waypoints[size_t(k)].get()) {
            index = k;
            return g;
        }
    }
    return nullptr;
}

ENG_REGISTER(NVX_AIWaypointNetwork)
void NVX_AIWaypointNetwork::Bind(ClassBuilder<NVX_AIWaypointNetwork>& c) {
    c.enumeration<PathDisplayMode>("PathDisplayMode", {{"None", PathDisplayMode::None},
                                                       {"Connections", PathDisplayMode::Connections},
                                                       {"Paths", PathDisplayMode::Paths}})
        .field("DisplayMode", &NVX_AIWaypointNetwork::DisplayMode)
        .field("UIStart", &NVX_AIWaypointNetwork::UIStart)
        .field("UIEnd", &NVX_AIWaypointNetwork::UIEnd)
        .field("Waypoints", &NVX_AIWaypointNetwork::Waypoints);
}
