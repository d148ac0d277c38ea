/*
 * Decides whether a long bot run leaks memory, by comparing resident memory readings taken as days
 * start. DayStarted takes the readings and says when to stop, LevelEnded counts results, and
 * Passed and Report judge what was gathered. NextRoute cycles through the routes independently of
 * the day count.
 */
#include "game/bot/BotSoak.h"

#include <cstdio>
#include <fstream>

#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Log.h"

using namespace eng;

namespace {
// Memory is measured from the day the process has settled: every route played, every scene
// and asset of the house loaded at least once.
constexpr int kBaselineDay = 100;
constexpr double kAllowedGrowth = 0.05;
}  // namespace

// The second number in statm is resident pages, hence the multiplication by the page size. A
// failed read gives 0, which as a baseline makes Passed false.
double BotSoak::ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

const std::string& BotSoak::NextRoute() {
    const std::string& r = routes_[next_ % routes_.size()];
    ++next_;
    return r;
}

bool BotSoak::DayStarted(int totalDays) {
    played_ = totalDays;
    const double mb = ResidentMB();
    if (mb > peakMB_ && totalDays > kBaselineDay) peakMB_ = mb;
    // The start of day 101 is the first moment with 100 full days behind it. The peak is tracked
    // from this same reading on, so warm-up loading does not count.
    if (totalDays == kBaselineDay + 1) {
        baseMB_ = mb;
        Log::Info("Bot soak: {:.1f} MB resident after {} days", mb, kBaselineDay);
    }
    if (totalDays % 100 == 0) Log::Info("Bot soak: day {}, {:.1f} MB resident", totalDays, mb);
    // Day days_ must be played out, so a soak of 1000 days ends as day 1001 starts.
    if (totalDays > days_) {
        endMB_ = mb;
        return false;
    }
    return true;
}

void BotSoak::LevelEnded(bool completed) { ++(completed ? completed_ : failed_); }

// With a baseline of 400 MB the peak may reach 420 MB. A run that stops before day 101 has no
// baseline and does not pass.
bool BotSoak::Passed() const {
    return played_ > days_ && baseMB_ > 0 && peakMB_ <= baseMB_ * (1 + kAllowedGrowth);
}

std::string BotSoak::Report() const {
    const int days = played_ > days_ ? days_ : played_;
    return fmt::format(
        "Bot soak: {} days, {} levels ({} completed, {} failed); resident memory {:.1f} MB after day {}, "
        "{:.1f} MB at the end, at most {:.1f} MB ({:+.1f} %, allowed {:+.0f} %)",
        days, completed_ + failed_, completed_, failed_, baseMB_, kBaselineDay, endMB_, peakMB_,
        baseMB_ > 0 ? (peakMB_ / baseMB_ - 1) * 100 : 0.0, kAllowedGrowth * 100);
}
