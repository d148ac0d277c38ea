#pragma once
// The calendar time as the game reads it (dates it stores, hours since a launch). A recording
// and its replay pin it to the recorded start plus the run's real time, so what the game
// stores about dates is the same in both; otherwise it is the system's clock.
#include <ctime>
#include <optional>

namespace eng {

class WallClock {
public:
    static std::time_t Now();
    // From now on: `start` + the real seconds the running engine has gone (realtimeSinceStartup).
    static void Pin(std::time_t start);
    static void Unpin();
    static std::optional<std::time_t> pinnedStart();
};

}  // namespace eng
