#pragma once
// The soak: the bot plays day after day in one process (deaths, escapes by the roof and by the
// door, each level restarted from its end screen with the screen's own button, through the
// loading scene) and keeps an eye on the process's resident memory, which must not grow after
// the first hundred days.
#include <string>
#include <vector>

class BotSoak {
public:
    explicit BotSoak(int days) : days_(days) {}

    // The route for the next level, in turn.
    const std::string& NextRoute();
    // Called at the start of every day; false once the soak has played all its days.
    bool DayStarted(int totalDays);
    void LevelEnded(bool completed);

    std::string Report() const;
    bool Passed() const;

    static double ResidentMB();   // this process's resident memory, 0 where it cannot be read

private:
    int days_;
    size_t next_ = 0;
    double baseMB_ = 0, endMB_ = 0, peakMB_ = 0;
    int completed_ = 0, failed_ = 0, played_ = 0;
    std::vector<std::string> routes_{"deaths", "roof", "door"};
};
