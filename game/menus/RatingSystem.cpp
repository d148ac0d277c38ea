/*
 * Decides when to ask for a rating, from time passed, launches counted and named events. Start
 * runs the launch check once a run: it updates the stored count and hours, lets
 * TestLaunchConditions judge them, and opens the dialogue if they pass. ReportEvent forwards
 * events to the one surviving instance, whose EventDidOccur counts them towards their limits. The
 * dialogue's buttons call back into the Start and Stop reminder methods, whose stored flags choose
 * which limits the next launch check uses.
 */
#include "game/menus/RatingSystem.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Engine.h"
#include "game/menus/RatingDialogueHandler.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {

// Lives outside the object, so a RatingSystem created later in the same run does not count another
// launch.
bool startedThisRun = false;

// RatingSystem::Now replaces the wall clock when it is set, which lets a caller control the time.
std::time_t NowTime() { return RatingSystem::Now ? RatingSystem::Now() : WallClock::Now(); }

// Hours from a stored date-time to now; an unreadable one counts from the earliest date there
// is, which makes the hours very large.
float HoursSince(const std::string& stored, std::time_t now) {
    std::time_t then;
    if (!RatingSystem::ParseTime(stored, then)) return 1e9f;
    // 5400 seconds give 1.5 hours; a clock set back gives a negative number, which stays below any
    // positive limit.
    return float(std::difftime(now, then) / 3600.0);
}

}  // namespace

void RateEvent::BindRecord(RecordBuilder<RateEvent>& r) {
    r.field("RateEventName", &RateEvent::RateEventName).field("RateEventLimit", &RateEvent::RateEventLimit);
}

// Writes local time in the same pattern that ParseTime reads, so the two formats must change
// together.
std::string RatingSystem::FormatTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

bool RatingSystem::ParseTime(const std::string& text, std::time_t& out) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
    // strptime returns null on a mismatch and otherwise points past what it read, so trailing text
    // is refused as well. out is written only on success.
    if (!end || *end) return false;
    // The text does not record daylight saving, so mktime is told to work it out; leaving 0 would
    // shift summer times by an hour.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1)) return false;
    out = t;
    return true;
}

// Clears the state that outlives the object, so that the next Start performs the launch check
// again.
void RatingSystem::ResetRun() {
    startedThisRun = false;
    Instance.reset();
}

// Does nothing when there is no instance, so callers need not check for one.
void RatingSystem::ReportEvent(const std::string& name) {
    if (RatingSystem* r = Instance.get()) r->EventDidOccur(name);
}

void RatingSystem::Awake() {
    if (RatingSystem* other = Instance.get(); other && other != this) {
        Log::Info("Destroying {}", gameObject().name());
        // Set before the destruction so that OnDestroy and Start can tell this copy from the one
        // in use.
        duplicate_ = true;
        DestroyImmediate(&gameObject());
        return;
    }
    Log::Info("Assigning Gameobject");
    // Detached first, so that a parent belonging to the scene does not take this object with it
    // when the scene unloads.
    transform().SetParent(nullptr);
    Instance = this;
    DontDestroyOnLoad(&gameObject());
}

void RatingSystem::OnDestroy() {
    if (!duplicate_ && Instance.get() == this) Instance.reset();
}

void RatingSystem::Start() {
    if (duplicate_ || startedThisRun) return;
    startedThisRun = true;
    const std::time_t now = NowTime();
    const std::string last = PrefKeys::LastLaunchTime.Get();
    const std::string dayStart = PrefKeys::DayBasedRatingTimeStart.Get();
    Log::Info("Last Saved Time {}", last);
    // An empty last launch time marks the first launch: the day count starts now, and the hour
    // fields keep the values they had.
    if (last.empty()) {
        Log::Info("Game Is Launching For The First Time");
        PrefKeys::DayBasedRatingTimeStart.Set(FormatTime(now));
    } else {
        HoursSinceLastLaunch = HoursSince(last, now);
        // If dayStart is missing or unreadable, this becomes 1e9 hours, enough to pass any
        // ordinary limit.
        HoursSinceDayBasedRatingStarted = HoursSince(dayStart, now);
    }
    Log::Info("Hours Since Last Launch {}", HoursSinceLastLaunch);
    Log::Info("Hours Since HoursSinceDayBasedRatingStarted {}", HoursSinceDayBasedRatingStarted);
    LaunchCount = PrefKeys::LaunchedCount.Get() + 1;
    PrefKeys::LaunchedCount.Set(LaunchCount);
    RatingDialogueType t = TestLaunchConditions();
    if (t != RatingDialogueType::None) {
        Log::Info("Launch Conditions passed");
        ShowRatingUnconditionaly();
        // The type can be set only after the dialogue exists; without it the buttons would leave
        // the reminder flags untouched.
        if (GameObject* d = RatingDialogueInstance.get())
            if (auto* h = d->GetComponent<RatingDialogueHandler>()) h->Type = t;
    }
    // Written last, after the previous value has been used; from now on a launch no longer counts
    // as the first.
    PrefKeys::LastLaunchTime.Set(FormatTime(now));
}

// Not a pure test: a condition that contributes to a pass has its stored counter restarted, so a
// second call may answer differently.
RatingDialogueType RatingSystem::TestLaunchConditions() {
    const bool dayReminding = PrefKeys::DayBasedRatingRemindMeLatterStarted.Get() == 1;
    const bool launchReminding = PrefKeys::LaunchCountRemindMeLatterStarted.Get() == 1;
    // The limits are compared with hours: a limit of 24 is met at 24.0 hours. While a reminder is
    // running, the reminder limit replaces the first one.
    const bool day = (!dayReminding && HoursSinceDayBasedRatingStarted >= float(OnLaunchDayLimit)) ||
                     (dayReminding && HoursSinceDayBasedRatingStarted >= float(OnLaunchDayReminder));
    const bool launch = (!launchReminding && LaunchCount >= OnLaunchLaunchLimit) ||
                        (launchReminding && LaunchCount >= OnLaunchLaunchReminder);
    // Under AND, a single met condition neither passes nor resets anything, so it stays met until
    // the other catches up.
    const bool pass = LaunchConditionType == ConditionType::AND ? (day && launch) : (day || launch);
    RatingDialogueType result = RatingDialogueType::None;
    if (pass) {
        if (day) {
            ResetDayBasedRatingTimeStart();
            result = RatingDialogueType::DayBased;
        }
        // When both conditions are met, both counters restart and the launch type overrides the
        // day type.
        if (launch) {
            ResetLaunchCount();
            result = RatingDialogueType::LaunchCountBased;
        }
    }
    Log::Info("Testing Launch Conditions {}", int(result));
    return result;
}

void RatingSystem::EventDidOccur(const std::string& name) {
    for (const RateEvent& e : RatingEvents) {
        if (e.RateEventName != name) continue;
        int count = PrefKeys::GetRatingEventCount(name) + 1;
        PrefKeys::SetRatingEventCount(name, count);
        Log::Info("Events Occured {} Total Events To Occor {} Event Name is {}", count, e.RateEventLimit, name);
        // With a limit of 3, the third event reaches it and the count returns to 0. The reset
        // comes before the disabled check, so counting starts over even when no prompt is shown.
        if (count >= e.RateEventLimit) {
            PrefKeys::SetRatingEventCount(name, 0);
            Log::Info("Showing Event Based Rating Dialogue");
            if (PrefKeys::RatingSystemDisabled.Get() != 1) {
                Log::Info("Showing Event Based Rating");
                ShowRatingUnconditionaly();
                if (GameObject* d = RatingDialogueInstance.get())
                    if (auto* h = d->GetComponent<RatingDialogueHandler>()) h->Type = RatingDialogueType::EventBaseds;
            }
            return;
        }
    }
}

void RatingSystem::ShowRatingUnconditionaly() {
    Log::Info("Showing Rating ");
    // One prompt at a time: a second request while one is open changes nothing.
    if (RatingDialogueInstance.get()) return;
    if (const Template* t = RatingDialoguePrefab.get()) RatingDialogueInstance = Instantiate(*t);
}

void RatingSystem::ResetDayBasedRatingTimeStart() { PrefKeys::DayBasedRatingTimeStart.Set(FormatTime(NowTime())); }
// Clears only the stored count; the LaunchCount field keeps this run's number.
void RatingSystem::ResetLaunchCount() { PrefKeys::LaunchedCount.Set(0); }
// Restarting the clock makes OnLaunchDayReminder count from the moment the player asked to be
// reminded.
void RatingSystem::StartDayBasedRatingRemindMeLatter() {
    ResetDayBasedRatingTimeStart();
    PrefKeys::DayBasedRatingRemindMeLatterStarted.Set(1);
}
// With the count back at 0, a reminder limit of 3 is reached on the third launch after this one.
void RatingSystem::StartLaunchCountRemindMeLatter() {
    ResetLaunchCount();
    PrefKeys::LaunchCountRemindMeLatterStarted.Set(1);
}
void RatingSystem::StopDayBasedRatingRemindMeLatter() { PrefKeys::DayBasedRatingRemindMeLatterStarted.Set(0); }
void RatingSystem::StopLaunchCountRemindMeLatter() { PrefKeys::LaunchCountRemindMeLatterStarted.Set(0); }
void RatingSystem::StopDayBasedRatingRemindMeLatterAndReset() {
    ResetDayBasedRatingTimeStart();
    StopDayBasedRatingRemindMeLatter();
}
void RatingSystem::StopLaunchCountRemindMeLatterAndReset() {
    ResetLaunchCount();
    StopLaunchCountRemindMeLatter();
}
void RatingSystem::ResetEventWithEventName(const std::string& name) { PrefKeys::SetRatingEventCount(name, 0); }

ENG_REGISTER(RatingSystem)
void RatingSystem::Bind(ClassBuilder<RatingSystem>& c) {
    c.enumeration<ConditionType>("ConditionType", {{"AND", ConditionType::AND}, {"OR", ConditionType::OR}});
    c.field("OnLaunchDayLimit", &RatingSystem::OnLaunchDayLimit)
        .field("OnLaunchDayReminder", &RatingSystem::OnLaunchDayReminder)
        .field("OnLaunchLaunchLimit", &RatingSystem::OnLaunchLaunchLimit)
        .field("OnLaunchLaunchReminder", &RatingSystem::OnLaunchLaunchReminder)
        .field("LaunchConditionType", &RatingSystem::LaunchConditionType)
        .field("RatingEvents", &RatingSystem::RatingEvents)
        .field("HoursSinceLastLaunch", &RatingSystem::HoursSinceLastLaunch)
        .field("HoursSinceDayBasedRatingStarted", &RatingSystem::HoursSinceDayBasedRatingStarted)
        .field("LaunchCount", &RatingSystem::LaunchCount)
        .field("RatingDialoguePrefab", &RatingSystem::RatingDialoguePrefab)
        .field("RatingDialogueInstance", &RatingSystem::RatingDialogueInstance)
        .op("EventDidOccur", &RatingSystem::EventDidOccur)
        .op("ShowRatingUnconditionaly", &RatingSystem::ShowRatingUnconditionaly)
        .op("ResetDayBasedRatingTimeStart", &RatingSystem::ResetDayBasedRatingTimeStart)
        .op("ResetLaunchCount", &RatingSystem::ResetLaunchCount)
        .op("StartDayBasedRatingRemindMeLatter", &RatingSystem::StartDayBasedRatingRemindMeLatter)
        .op("StartLaunchCountRemindMeLatter", &RatingSystem::StartLaunchCountRemindMeLatter)
        .op("StopDayBasedRatingRemindMeLatter", &RatingSystem::StopDayBasedRatingRemindMeLatter)
        .op("StopLaunchCountRemindMeLatter", &RatingSystem::StopLaunchCountRemindMeLatter)
        .op("StopDayBasedRatingRemindMeLatterAndReset", &RatingSystem::StopDayBasedRatingRemindMeLatterAndReset)
        .op("StopLaunchCountRemindMeLatterAndReset", &RatingSystem::StopLaunchCountRemindMeLatterAndReset)
        .op("ResetEventWithEventName", &RatingSystem::ResetEventWithEventName);
}
