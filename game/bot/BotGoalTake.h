#pragma once
// Take an item: examine it first where the house asks for that ("View"), then "Interact"; the
// item is gone from the world once it is in the inventory (a key is used on its door at once).
#include "game/bot/BotGoal.h"

class BotGoalTake : public BotGoal {
public:
    using BotGoal::BotGoal;
    Step Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) override;
    bool Reached(const BotSenses& senses) const override;

private:
    bool seen_ = false;
    bool examined_ = false;
    double pressedAt_ = -1e9;
};
