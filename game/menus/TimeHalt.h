#pragma once
// The one rule for the time scale of halting screens: play runs at 0.01 while at least one
// halting screen shows, and at 1 once the last one has gone. Each screen holds the halt under
// its own name and lets go of it when it closes, so closing one screen never restarts play
// behind another (the pause screen over the exit dialogue, the rating prompt over the pause
// screen). Holding twice under one name is one hold. A scene change lets go of every hold.
// A freeze is a hold at a full stop (scale 0, the P-held freeze of any scene) that leaves the
// pointer alone; the lowest scale held wins.
#include <string>
#include <vector>

class TimeHalt {
public:
    static constexpr float kHaltedScale = 0.01f;

    static void Hold(const std::string& screen);
    static void Freeze(const std::string& holder);
    static void Release(const std::string& screen);
    static void ReleaseAll();
    static bool Holding(const std::string& screen);
    static bool Halted();
    static std::vector<std::string> Holders();
};
