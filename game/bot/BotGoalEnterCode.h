#pragma once
// Read a code where the house shows it (a display on a wall, a note) and type it at a keypad:
// the keys are found by the digits printed on them, then the submit key. A code the keypad
// refuses (it changed, a key was missed) is cleared, read again and typed again.
#include <string>
#include <vector>

#include "game/bot/BotGoal.h"

class BotGoalEnterCode : public BotGoal {
public:
    using BotGoal::BotGoal;
    Step Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) override;
    bool Present(const BotSenses& senses) const override;

private:
    bool Plan(BotSenses& senses);
    std::string code_;
    std::vector<eng::Ref<eng::GameObject>> keys_;   // clear, the digits, submit
    size_t next_ = 0;
    double pressedAt_ = -1e9;
    int attempts_ = 0;
};
