#include "game/bot/BotGoalUse.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/bot/BotMotor.h"
#include "game/bot/BotSenses.h"

using namespace eng;

namespace {
// A frame slides, a lever throws, a door swings: then look again.
constexpr double kSettle = 1.3;
}

BotGoal::Step BotGoalUse::Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) {
    (void)combat;
    if (Reached(senses)) return Step::Done;
    GameObject* target = senses.Object(spec_.target);
    if (!target) return Step::Blocked;
    if (Time::time - pressedAt_ < kSettle) {
        motor.Look(BotSenses::AimPoint(target));
        return Step::Working;
    }
    // Without a condition to see, one press does it.
    if (spec_.done.check == BotCheck::None && presses_ > 0) return Step::Done;
    switch (PressAt(target, "Interact", senses, motor)) {
        case Press::Pressed:
            pressedAt_ = Time::time;
            ++presses_;
            Log::Info("Bot: used {} ({} times)", spec_.target, presses_);
            return Step::Working;
        case Press::Blocked: return Step::Blocked;
        default: return Step::Working;
    }
}
