#pragma once
// Wait where it stands, looking round, until the level ends (the flight from the roof).
#include "game/bot/BotGoal.h"

class BotGoalAwait : public BotGoal {
public:
    using BotGoal::BotGoal;
    Step Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) override;
};
