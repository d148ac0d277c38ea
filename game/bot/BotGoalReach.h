#pragma once
// Walk into a place: the exit on the porch, a cage. Done on arrival, or when the world shows
// what walking in does (the captive freed).
#include "game/bot/BotGoal.h"

class BotGoalReach : public BotGoal {
public:
    using BotGoal::BotGoal;
    Step Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) override;
};
