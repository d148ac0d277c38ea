/*
 * Keeps the view on a point 1.4 above the clown's position and walks only while the clown is
 * farther off than 1.5.
 */
#include "game/bot/BotGoalDie.h"

#include "game/bot/BotMotor.h"
#include "game/bot/BotSenses.h"

using namespace eng;

BotGoal::Step BotGoalDie::Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) {
    (void)combat;
    GameObject* clown = senses.Object(spec_.target);
    if (!clown) return Step::Waiting;
    const Vec3 at = clown->transform().position();
    motor.Look(at + Vec3(0, 1.4f, 0));
    if (senses.clownDistance() > 1.5f) motor.WalkTo(at, 1.5f);
    return Step::Working;
}
