/*
 * Sends no input; each step only polls the goal's condition.
 */
#include "game/bot/BotGoalAwait.h"

#include "game/bot/BotSenses.h"

BotGoal::Step BotGoalAwait::Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) {
    (void)combat;
    (void)motor;
    return Reached(senses) ? Step::Done : Step::Waiting;
}
