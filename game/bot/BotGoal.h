#pragma once
// One goal of a route, as the bot works on it: get to the object, put the crosshair on it and
// press what a player presses, then see whether the world shows the goal reached. Each kind
// of goal is its own class; they share the walking up to an object and the pressing.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/bot/BotRoute.h"

class BotSenses;
class BotMotor;
class BotCombat;

class BotGoal {
public:
    enum class Step { Working, Done, Blocked, Waiting };

    explicit BotGoal(BotGoalSpec spec) : spec_(std::move(spec)) {}
    virtual ~BotGoal() = default;

    virtual Step Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) = 0;
    // What the world shows: the goal's own condition (none: never by itself).
    virtual bool Reached(const BotSenses& senses) const;
    // Whether the house has what the goal needs (an optional goal without it is left out).
    virtual bool Present(const BotSenses& senses) const;
    // A new day: the player stands at the start again.
    virtual void Restart() { Forget(); }

    const BotGoalSpec& spec() const { return spec_; }
    std::string Describe() const;

protected:
    enum class Press { Approaching, Aiming, Pressed, Blocked };
    // Walks to a place from which `target` is in reach, puts the crosshair on it and taps
    // `button` once it shows the target.
    Press PressAt(eng::GameObject* target, const char* button, BotSenses& senses, BotMotor& motor);
    void Forget();

    BotGoalSpec spec_;
    eng::Ref<eng::GameObject> standFor_;
    eng::Vec3 stand_{0};
    double standChosen_ = -1e9;
    double aimingSince_ = -1e9;
};

std::unique_ptr<BotGoal> MakeBotGoal(const BotGoalSpec& spec);
