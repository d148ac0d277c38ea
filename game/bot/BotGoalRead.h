#pragma once
// Read a note: look at it closely ("View"), read the page the note opens once it has faded in,
// and put it down again ("View").
#include <string>

#include "game/bot/BotGoal.h"

class BotGoalRead : public BotGoal {
public:
    using BotGoal::BotGoal;
    Step Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) override;
    bool Reached(const BotSenses& senses) const override;
    void Restart() override;

    const std::string& text() const { return text_; }

private:
    eng::GameObject* Page(const BotSenses& senses) const;
    double pressedAt_ = -1e9, readAt_ = -1e9;
    std::string text_;
    bool read_ = false, putDown_ = false;
};
