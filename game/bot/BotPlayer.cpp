/*
 * Runs one frame of play at a time and keeps the score of a run. Think refreshes the senses first,
 * then deals in turn with end screens, missing controller or player, time limit, new day, combat
 * and finally the goals; the first of these that claims the frame returns early. Goal progress
 * lives in goals_, with current_ as the index in hand or -1, and Work turns each goal's answer
 * into done, barred or waiting. In a soak, the same loop restarts levels through PressRestart
 * where a single route would call Finish.
 */
#include "game/bot/BotPlayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/daycycle/GamePlayController.h"
#include "game/menus/LevelList.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {
// An end screen is looked at for this many frames before the run ends (or restarts): its
// halted time runs at a hundredth, and the screen's own ad requests come in the meantime.
constexpr long kEndFrames = 30;
// Seconds of game time a goal is left alone after its first block; Work doubles it for further
// blocks.
constexpr double kBlockedFor = 6;
}  // namespace

// The senses are declared before the motor, and the motor before the combat, so each is
// constructed before it is handed on. Keep that order in the class.
BotPlayer::BotPlayer(const BotRoute& route) : route_(route), motor_(senses_), combat_(senses_, motor_) {}

// The "deaths" route only fills route_ until NewLevel takes the soak's next one. The dereference
// relies on the route table holding that name.
BotPlayer::BotPlayer(int soakDays)
    : route_(*FindBotRoute("deaths")), motor_(senses_), combat_(senses_, motor_),
      soak_(std::make_unique<BotSoak>(soakDays)) {}

BotPlayer::~BotPlayer() = default;

// Held input is let go before the quit is asked for, and finished_ makes later calls of Think
// return at once.
void BotPlayer::Finish() {
    finished_ = true;
    motor_.ReleaseAll();
    AppInfo::Quit();
}

// A soak passes only if no level ran out of time, whatever the soak itself says.
bool BotPlayer::succeeded() const {
    if (soak_) return soak_->Passed() && stuckLevels_ == 0;
    // These words must match what BotSenses::EndScreen returns, letter for letter. Until the
    // screen has stayed for kEndFrames, endScreen_ is empty and the run counts as not succeeded.
    return endScreen_ == (route_.end == BotEnd::Completed ? "completion screen" : "failure screen") &&
           (route_.endSight.check == BotCheck::None || endSightSeen_);
}

std::string BotPlayer::Report() const {
    if (soak_) return soak_->Report() + fmt::format("; {} levels stuck", stuckLevels_);
    const char* expected = route_.end == BotEnd::Completed ? "the completion screen" : "the failure screen";
    // Without an end screen the report names the goal in hand; current_ is -1 between goals, which
    // reads as "nothing".
    if (endScreen_.empty())
        return fmt::format("Bot {} ({}): no end screen after {:.1f} s on day {} (expected {}); working on: {}",
                           route_.name, route_.scene, elapsed_, lastDay_, expected,
                           current_ >= 0 && current_ < int(goals_.size()) ? goals_[size_t(current_)].goal->Describe()
                                                                           : std::string("nothing"));
    std::string sight;
    if (route_.endSight.check != BotCheck::None)
        sight = (endSightSeen_ ? ", seen: " : ", not seen: ") + route_.endSightText;
    return fmt::format("Bot {} ({}): {}{} after {:.1f} s on day {} ({}; {} shots, {} times hidden)", route_.name,
                       route_.scene, endScreen_, sight, elapsed_, lastDay_,
                       succeeded() ? std::string("as expected") : std::string("expected ") + expected, combat_.shots(),
                       combat_.hides());
}

// Runs once per level, on the first frame with a player, because Present has to look at a live
// house to decide which goals to drop.
void BotPlayer::Begin() {
    begun_ = true;
    // The house's own table of this route, where it has one.
    if (const BotRoute* own = FindBotRoute(route_.name, Engine::Current().sceneName())) route_ = *own;
    goals_.clear();
    for (const BotGoalSpec& spec : route_.goals) {
        GoalState g;
        g.goal = MakeBotGoal(spec);
        if (!g.goal->Present(senses_)) {
            if (spec.optional) {
                g.dropped = true;
                Log::Info("Bot: this house has no {}; that goal is left out", spec.target);
            } else {
                // A needed goal stays in the list although its target is not there now: it may
                // appear later, and if it does not, the time limit ends the attempt.
                Log::Warning("Bot: this house has no {}, which the route {} needs", spec.target, route_.name);
            }
        }
        goals_.push_back(std::move(g));
    }
    // The level played, as the day cycle takes it from the level selection's choice: the scripts
    // that choose one check it here.
    std::string level = "its own start";
    // The stored choice counts from zero and the log from one: a stored 2 is told as "level 3".
    if (GamePlayController* c = senses_.controller(); c && c->UseLevelData) {
        const int selected = PrefKeys::SelectedLevel.Get();
        level = LevelList::At(selected) ? fmt::format("level {}", selected + 1)
                                        : fmt::format("level {} (not in the level list: its own start)", selected + 1);
    }
    Log::Info("Bot: route {} ({}) in {} on {}, {} goals", route_.name, route_.about, Engine::Current().sceneName(),
              level, goals_.size());
}

// A dropped goal counts as met for those that come after it. In a house without the shotgun and
// its shells, "gun" and "shells" are both dropped, so "hunt", which comes after "shells", can
// still start.
bool BotPlayer::Ready(const GoalState& g) const {
    if (g.done || g.dropped || g.blockedUntil > Time::time) return false;
    for (const std::string& id : g.goal->spec().after)
        for (const GoalState& other : goals_)
            if (other.goal->spec().id == id && !other.done && !other.dropped) return false;
    return senses_.Check(g.goal->spec().ready);
}

// Resets what belongs to one level; the totals for days, strikes, ended and stuck levels run on.
// With lastDay_ at 0 the level's first day is noticed as new, and with begun_ false the goals are
// built afresh.
void BotPlayer::NewLevel() {
    sceneName_ = Engine::Current().sceneName();
    // The next route is drawn only in a scene with a controller, so a loading screen or a menu
    // does not use one up.
    if (soak_ && senses_.controller()) {
        route_ = *FindBotRoute(soak_->NextRoute());
        stuckFrames_ = 0;
    }
    begun_ = false;
    endScreen_.clear();
    endSeenAt_ = -1;
    endSightSeen_ = false;
    endFrames_ = 0;
    elapsed_ = 0;
    lastDay_ = 0;
    current_ = -1;
    settleUntil_ = -1e9;
    motor_.Forget();
}

void BotPlayer::PressRestart() {
    // The screen's restart button, pressed with the pointer as a player's finger or mouse would.
    GameObject* screen = senses_.Object("GameCompleteScreen");
    if (!screen) screen = senses_.Object("GameFailScreen");
    if (!screen) screen = senses_.Object("PauseScreen");
    GameObject* button = nullptr;
    if (screen)
        for (RectTransform* r : screen->GetComponentsInChildren<RectTransform>())
            if (r->gameObject().name() == "Restart") button = &r->gameObject();
    ScriptedInput& in = Input::Script();
    if (!button) return;
    const Rect rect = button->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
    // endFrames_ is the clock of the click: down on multiples of four, up one frame later, then
    // two idle frames. After an end screen the first press comes at frame 32, the release at 33,
    // and the next try at 36 if the screen is still there.
    if (endFrames_ % 4 == 0) {
        in.Pointer(centre);
        in.MouseButton(0, true);
    } else if (endFrames_ % 4 == 1) {
        in.MouseButton(0, false);
    }
}

// How a death came about, for the log: where, what the bot did and knew of the clown just before.
void BotPlayer::NoteStrike() {
    // While no strike is on, these values are renewed every frame, so at a strike they still hold
    // the frame before it. strikeTold_ keeps a strike that lasts many frames to one log entry.
    if (!senses_.clownStriking()) {
        strikeTold_ = false;
        sawClown_ = senses_.clownSeen();
        clownHunted_ = senses_.clownHunting();
        return;
    }
    if (strikeTold_ || !senses_.player() || !senses_.clown()) return;
    strikeTold_ = true;
    ++strikes_;
    const Vec3 at = senses_.feet(), from = senses_.clown()->transform().position();
    Log::Info("Bot: the clown strikes on day {} at {:.1f} s: the bot at ({:.1f}, {:.1f}, {:.1f}) {}, the clown at "
              "({:.1f}, {:.1f}, {:.1f}), {:.1f} m, {}, {} by the bot; {} health, {} shells",
              lastDay_, elapsed_, at.x, at.y, at.z, doing_.empty() ? std::string("idle") : doing_, from.x, from.y, from.z,
              senses_.clownDistance(), clownHunted_ ? "hunting" : "not hunting", sawClown_ ? "seen" : "not seen",
              senses_.health(), senses_.shellsLoaded() + senses_.shellsSpare());
}

// Works on goal `index` this frame; false when it cannot (barred, waiting), so that another may.
bool BotPlayer::Work(size_t index) {
    GoalState& g = goals_[index];
    current_ = int(index);
    doing_ = "on: " + g.goal->Describe();
    // GoalStarts permits one more search for names not found before. A blocked goal loses this
    // mark, so its next try searches again.
    if (!g.announced) {
        g.announced = true;
        senses_.GoalStarts(g.goal->spec());
        Log::Info("Bot: now: {}", g.goal->Describe());
    }
    switch (g.goal->Act(senses_, motor_, combat_)) {
        case BotGoal::Step::Done:
            g.done = true;
            g.blocks = 0;
            Log::Info("Bot: done: {} ({:.1f} s)", g.goal->Describe(), elapsed_);
            // Measured on Time::time, not on elapsed_: a settle of 6 at time 100 keeps the bot
            // still until 106.
            if (g.goal->spec().settle > 0) settleUntil_ = Time::time + g.goal->spec().settle;
            current_ = -1;
            return true;
        case BotGoal::Step::Blocked:
            // Waits of 6, 12, 24 and then 48 seconds for blocks in a row; the cap of 3 on the
            // shift holds it at 48. The count rises after the wait is worked out, so the first
            // block waits the plain 6.
            g.blockedUntil = Time::time + kBlockedFor * double(1 << std::min(g.blocks, 3));
            ++g.blocks;
            g.announced = false;
            motor_.Forget();
            Log::Info("Bot: {} is barred for now; another goal first", g.goal->Describe());
            current_ = -1;
            return false;
        // Waiting sets no bar, so the goal can be tried again on the next frame while others get
        // this one.
        case BotGoal::Step::Waiting: current_ = -1; return false;
        case BotGoal::Step::Working: return true;
    }
    return true;
}

void BotPlayer::Think() {
    if (finished_) return;
    Engine& engine = Engine::Current();
    const bool newScene = engine.sceneName() != sceneName_ || sceneLoaded_;
    sceneLoaded_ = false;
    // Old handles must be dropped before Refresh, which would otherwise keep what it had bound in
    // the last scene.
    if (newScene) senses_.SceneChanged();
    senses_.Refresh();
    // Comes after Refresh, since NewLevel asks for the controller that Refresh binds.
    if (engine.sceneName() != sceneName_) NewLevel();
    elapsed_ += Time::deltaTime;
    motor_.BeginFrame();

    // An end screen counts once it stays (the screens are on for a moment as a scene starts).
    const std::string screen = senses_.EndScreen();
    if (!screen.empty() && senses_.day() > 0) {
        ++endFrames_;
        motor_.ReleaseAll();
        // Equality, not "at least": the result is recorded and counted once, while endFrames_ goes
        // on as the clock for PressRestart.
        if (endFrames_ == kEndFrames) {
            endSeenAt_ = elapsed_;
            endScreen_ = screen;
            endSightSeen_ = senses_.Check(route_.endSight);
            if (soak_) soak_->LevelEnded(screen == "completion screen");
            ++levelsEnded_;
            // Report reads endScreen_ and endSightSeen_, so both are set above.
            Log::Info("{}", Report());
        }
        if (endFrames_ >= kEndFrames) {
            if (soak_) PressRestart();
            else Finish();
        }
        return;
    }
    endFrames_ = 0;
    if (!senses_.controller()) {
        motor_.ReleaseAll();   // the loading screen, a menu
        return;
    }
    if (elapsed_ > route_.timeLimit) {
        if (!soak_) {
            Log::Warning("{}", Report());
            Finish();
            return;
        }
        // A soak level that got stuck starts over from the pause screen, as a player would.
        if (stuckFrames_++ == 0) {
            ++stuckLevels_;
            Log::Warning("Bot soak: {}", Report());
            motor_.ReleaseAll();
            Input::Script().Tap("PauseMenu");
            return;
        }
        // Lends the stuck count to PressRestart as its clock, since endFrames_ was just set to
        // zero. The pause tap falls on count 1, so the first press comes at 4 and leaves the pause
        // screen time to show.
        endFrames_ = stuckFrames_;
        PressRestart();
        return;
    }
    if (!senses_.player()) {
        motor_.Commit();   // the opening, the escape's flight, a death: hands off
        return;
    }
    if (senses_.day() != lastDay_) {
        lastDay_ = senses_.day();
        ++days_;
        ++totalDays_;
        motor_.Forget();
        combat_.Forget();
        // Finished goals stay finished from day to day; only the inner state of each goal and its
        // bar are cleared.
        for (GoalState& g : goals_) {
            g.goal->Restart();
            g.blockedUntil = -1e9;
        }
        Log::Info("Bot: day {} starts ({} health; {} shells loaded, {} spare)", lastDay_, senses_.health(),
                  senses_.shellsLoaded(), senses_.shellsSpare());
        if (soak_ && !soak_->DayStarted(totalDays_)) {
            Finish();
            return;
        }
    }
    if (!begun_) Begin();
    // Must run before doing_ is cleared below, as the log tells what the bot was at when it was
    // struck.
    NoteStrike();

    // A route that is meant to fail skips combat altogether, or the bot would defend itself
    // against the clown it has to meet.
    if (route_.end != BotEnd::Failed) {
        if (combat_.Act()) {
            doing_ = combat_.doing();
            motor_.Commit();
            return;
        }
        combat_.Carry();
    }
    // A goal may come true without having been worked on, out of its turn: the "key" goal is done
    // once the front door is unlocked. Its settle time counts then too.
    for (GoalState& g : goals_)
        if (!g.done && !g.dropped && g.goal->Reached(senses_)) {
            g.done = true;
            Log::Info("Bot: done: {} ({:.1f} s)", g.goal->Describe(), elapsed_);
            if (g.goal->spec().settle > 0) settleUntil_ = Time::time + g.goal->spec().settle;
        }
    doing_.clear();
    if (Time::time < settleUntil_) {
        doing_ = "standing still";
        motor_.Commit();
        return;
    }
    // The goal in hand goes on while it can; otherwise the first that can be worked on now.
    if (current_ >= 0 && Ready(goals_[size_t(current_)]) && Work(size_t(current_))) {
        motor_.Commit();
        return;
    }
    current_ = -1;
    // The order of the list is the priority. A goal that returns false passes the frame to the
    // next ready one; one that works or finishes ends the search.
    for (size_t k = 0; k < goals_.size(); ++k)
        if (Ready(goals_[k]) && Work(k)) break;
    motor_.Commit();
}
