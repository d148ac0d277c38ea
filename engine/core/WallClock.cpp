/*
 * Gives the system's time or, while a start is pinned, that start plus the whole seconds of the
 * engine's real time.
 */
#include "engine/core/WallClock.h"

#include <cmath>

#include "engine/core/Time.h"

namespace eng {

namespace {
std::optional<std::time_t>& Start() {
    static std::optional<std::time_t> start;
    return start;
}
}  // namespace

std::time_t WallClock::Now() {
    if (!Start()) return std::time(nullptr);
    float real = Time::realtimeSinceStartup;
    // A start of 1000 with 2.7 real seconds gives 1002. Negative or non-finite time adds nothing.
    return *Start() + std::time_t(std::isfinite(real) && real > 0 ? std::floor(real) : 0.0f);
}

void WallClock::Pin(std::time_t start) { Start() = start; }
void WallClock::Unpin() { Start().reset(); }
std::optional<std::time_t> WallClock::pinnedStart() { return Start(); }

}  // namespace eng
