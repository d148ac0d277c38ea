#pragma once
// Use an object (a lever, a picture's button, a door): press "Interact" on it, give it time to
// move, and again until the world shows the goal reached.
#include "game/bot/BotGoal.h"

class BotGoalUse : public BotGoal {
public:
    using BotGoal::BotGoal;
    Step Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) override;

private:
    double pressedAt_ = -1e9;
    int presses_ = 0;
};
