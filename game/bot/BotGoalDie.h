#pragma once
// Meet the clown: walk up to it every day and stand there. Never done by itself; the level
// ends in the failure screen after the last day.
#include "game/bot/BotGoal.h"

class BotGoalDie : public BotGoal {
public:
    using BotGoal::BotGoal;
    Step Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) override;
    bool Present(const BotSenses&) const override { return true; }   // the clown comes with the day
};
