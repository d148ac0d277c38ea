#pragma once
// The rating prompt: after enough hours or launches (or both) since its period started, or when
// a counted game event has occurred often enough, it asks the player to rate the game. Its
// remind-me-later and not-now answers and the player's rating are kept in the preferences.
// One instance across scenes.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"

enum class ConditionType { AND = 0, OR = 1 };
enum class RatingDialogueType { None = 0, DayBased = 1, LaunchCountBased = 2, EventBaseds = 3 };

struct RateEvent {
    std::string RateEventName;
    int RateEventLimit = 0;
    static void BindRecord(eng::RecordBuilder<RateEvent>& r);
};

class RatingSystem : public eng::Behaviour {
    ENG_CLASS(RatingSystem, eng::Behaviour)
public:
    int OnLaunchDayLimit = 72;
    int OnLaunchDayReminder = 48;
    int OnLaunchLaunchLimit = 5;
    int OnLaunchLaunchReminder = 3;
    ConditionType LaunchConditionType = ConditionType::OR;
    std::vector<RateEvent> RatingEvents;
    float HoursSinceLastLaunch = 0;
    float HoursSinceDayBasedRatingStarted = 0;
    int LaunchCount = 0;
    static inline eng::Ref<RatingSystem> Instance;
    eng::TemplateRef RatingDialoguePrefab;
    eng::Ref<eng::GameObject> RatingDialogueInstance;

    // The placements report their events here; nothing happens while no rating system exists.
    static void ReportEvent(const std::string& name);
    // The local date and time now (tests replace it).
    static inline std::function<std::time_t()> Now;
    static std::string FormatTime(std::time_t t);
    // False for a text that is not a date-time of FormatTime's form.
    static bool ParseTime(const std::string& text, std::time_t& out);

    void EventDidOccur(const std::string& name);
    void ShowRatingUnconditionaly();
    RatingDialogueType TestLaunchConditions();
    void ResetDayBasedRatingTimeStart();
    void ResetLaunchCount();
    void StartDayBasedRatingRemindMeLatter();
    void StartLaunchCountRemindMeLatter();
    void StopDayBasedRatingRemindMeLatter();
    void StopLaunchCountRemindMeLatter();
    void StopDayBasedRatingRemindMeLatterAndReset();
    void StopLaunchCountRemindMeLatterAndReset();
    void ResetEventWithEventName(const std::string& name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetRun();   // tests: a fresh program run

private:
    bool duplicate_ = false;
};
