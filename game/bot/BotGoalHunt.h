#pragma once
// Hunt the clown down with the gun: go where it is until it is in sight, then fight it until it
// falls (its final key then lies where it fell). Barred while there is nothing to shoot with.
#include "game/bot/BotGoal.h"

class BotGoalHunt : public BotGoal {
public:
    using BotGoal::BotGoal;
    Step Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) override;
    bool Present(const BotSenses&) const override { return true; }   // the clown comes with the day
};
