/*
 * Walks to the target's aim point, and the goal's condition, when it has one, outranks arrival.
 */
#include "game/bot/BotGoalReach.h"

#include "game/bot/BotMotor.h"
#include "game/bot/BotSenses.h"

using namespace eng;

BotGoal::Step BotGoalReach::Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) {
    (void)combat;
    if (Reached(senses)) return Step::Done;
    GameObject* place = senses.Object(spec_.target);
    if (!place) return Step::Blocked;
    Vec3 at = BotSenses::AimPoint(place);
    // Levels the point with the feet, so only the horizontal offset counts in the final push.
    at.y = senses.feet().y;
    switch (motor.WalkTo(at, 0.2f)) {
        case BotMotor::Walk::Arrived:
            // Into its middle, and a little on (a trigger counts the body, not its middle).
            motor.Move(at - senses.feet());
            // With a condition to meet, arrival is not enough: it keeps pushing inward until
            // Reached holds.
            return spec_.done.check == BotCheck::None ? Step::Done : Step::Working;
        case BotMotor::Walk::Blocked:
        case BotMotor::Walk::NoPath: return Step::Blocked;
        default: return Step::Working;
    }
}
