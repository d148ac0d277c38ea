/*
 * Holds one result per engine and lets the first decision stand. The static calls reach it through
 * Here(). Fail shows its screen only when its own Decide succeeded, while Complete keeps a second
 * flag, because the level may be decided before its screen is due. The ad requests leave the
 * result untouched.
 */
#include "game/daycycle/LevelOutcome.h"

#include "game/ads/AdInitializer.h"
#include "game/menus/GameplayScreensHandler.h"

using namespace eng;

namespace {
// Null without a current engine; Current then reads as undecided, and the deciding calls do
// nothing.
LevelOutcome* Here() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<LevelOutcome>() : nullptr;
}
const char* Name(LevelOutcome::Result r) {
    switch (r) {
        case LevelOutcome::Result::Completed: return "completed";
        case LevelOutcome::Result::Failed: return "failed";
        default: return "undecided";
    }
}
}  // namespace

LevelOutcome::Result LevelOutcome::Current() {
    LevelOutcome* o = Here();
    return o ? o->result_ : Result::None;
}

bool LevelOutcome::Decide(Result r, std::string_view by) {
    LevelOutcome* o = Here();
    // None is no decision: the result goes back to it only in SceneLoaded.
    if (!o || r == Result::None) return false;
    if (o->result_ != Result::None) {
        Log::Info("Level {} already; {} ignored", Name(o->result_), by);
        return false;
    }
    o->result_ = r;
    Log::Info("Level {} by {}", Name(r), by);
    return true;
}

void LevelOutcome::Complete(std::string_view by) {
    LevelOutcome* o = Here();
    if (!o) return;
    // The escape may have decided the level before its chain reaches the completion screen.
    if (o->result_ == Result::Failed || o->completionShown_) {
        Log::Info("Level {} already; {} ignored", Name(o->result_), by);
        return;
    }
    if (o->result_ == Result::None) Decide(Result::Completed, by);
    // Set before the screen is shown, so a Complete that comes during or after that call is
    // refused.
    o->completionShown_ = true;
    Log::Info("Completion screen");
    GameplayScreensHandler::ShowCompletion();
}

void LevelOutcome::Fail(std::string_view by) {
    if (!Decide(Result::Failed, by)) return;
    Log::Info("Failure screen");
    GameplayScreensHandler::ShowFailure();
}

void LevelOutcome::RequestFailureAd() {
    Log::Info("Failure screen ad requested");
    AdInitializer::ShowGameFaillScreenAdd();
}

void LevelOutcome::RequestCompletionAd() {
    Log::Info("Completion screen ad requested");
    AdInitializer::ShowGameCompleteScreenAdd();
}

ENG_SYSTEM(LevelOutcome)
