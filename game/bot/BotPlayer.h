#pragma once
// The headless bot that plays a route (`--bot ROUTE`). Before every frame it looks at the game
// as a player sees it, deals with the clown if it hunts, and otherwise works on the first goal
// of its route that it can work on now: one whose goals before it are done, whose condition is
// seen, and that is not barred (a locked door: it turns to another goal and comes back). It
// gives its input through the input layer only, like the keys and the touch controls. It ends
// when an end screen shows, or when the route's time is up.
#include <memory>
#include <string>
#include <vector>

#include "game/bot/BotCombat.h"
#include "game/bot/BotGoal.h"
#include "game/bot/BotMotor.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotSenses.h"
#include "game/bot/BotSoak.h"

class BotPlayer {
public:
    explicit BotPlayer(const BotRoute& route);
    // The soak: the routes in turn, level after level, for `days` days.
    explicit BotPlayer(int soakDays);
    ~BotPlayer();

    // Before the frame's input is sampled.
    void Think();
    // The engine loaded a scene (the same one again, too): the senses bind afresh.
    void SceneLoaded() { sceneLoaded_ = true; }

    bool finished() const { return finished_; }
    const std::string& endScreen() const { return endScreen_; }
    bool succeeded() const;
    std::string Report() const;   // the line a run ends with
    const BotRoute& route() const { return route_; }
    const BotSenses& senses() const { return senses_; }
    int days() const { return days_; }
    double playTime() const { return elapsed_; }

    int levelsEnded() const { return levelsEnded_; }
    int totalDays() const { return totalDays_; }

private:
    struct GoalState {
        std::unique_ptr<BotGoal> goal;
        bool done = false, dropped = false, announced = false;
        double blockedUntil = -1e9;
        int blocks = 0;   // in a row: each makes the wait before the next try longer
    };
    void Begin();
    bool Ready(const GoalState& g) const;
    void PressRestart();
    void NewLevel();
    void Finish();

    BotRoute route_;
    BotSenses senses_;
    BotMotor motor_;
    BotCombat combat_;
    std::vector<GoalState> goals_;
    bool begun_ = false;
    bool sceneLoaded_ = false;
    bool finished_ = false;
    bool endSightSeen_ = false;
    std::string endScreen_;
    std::string sceneName_;
    double endSeenAt_ = -1;
    long endFrames_ = 0;
    double elapsed_ = 0, settleUntil_ = -1e9;
    int lastDay_ = 0, days_ = 0, totalDays_ = 0, levelsEnded_ = 0;
    int current_ = -1;
    std::unique_ptr<BotSoak> soak_;
    int stuckLevels_ = 0;
    long stuckFrames_ = 0;
    bool Work(size_t index);
    void NoteStrike();

    // What the last frame showed, told when the clown strikes (how each death came about).
    std::string doing_;
    bool sawClown_ = false, clownHunted_ = false, strikeTold_ = false;
    int strikes_ = 0;
};
