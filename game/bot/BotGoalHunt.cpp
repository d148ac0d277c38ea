/*
 * Leaves the fighting to BotCombat and walks toward the clown only on steps where Engage declines.
 */
#include "game/bot/BotGoalHunt.h"

#include "game/bot/BotCombat.h"
#include "game/bot/BotMotor.h"
#include "game/bot/BotSenses.h"

using namespace eng;

BotGoal::Step BotGoalHunt::Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) {
    if (Reached(senses)) return Step::Done;
    // Tested before the clown is looked up, so an empty gun reports Blocked even with no clown
    // about.
    if (!senses.armedSlot() || senses.shellsLoaded() + senses.shellsSpare() == 0) return Step::Blocked;
    GameObject* clown = senses.Object(spec_.target);
    if (!clown) return Step::Waiting;
    if (combat.Engage()) return Step::Working;
    const Vec3 at = clown->transform().position();
    if (motor.WalkTo(at, 3) == BotMotor::Walk::Blocked) return Step::Blocked;
    return Step::Working;
}
