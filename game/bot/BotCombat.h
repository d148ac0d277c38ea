#pragma once
// What the bot does when the clown comes for it: with the shotgun (or a firearm) and shells it
// stands, draws, aims at the clown's chest and fires, reloading when the tube is empty;
// without, it runs to the place farthest from the clown that the clown cannot see and stays
// there until the hunt is over.
#include "engine/core/Math.h"

class BotSenses;
class BotMotor;

class BotCombat {
public:
    BotCombat(BotSenses& senses, BotMotor& motor) : senses_(senses), motor_(motor) {}

    // True while it deals with the clown this frame (the goals wait).
    bool Act();
    // Fights the clown when it can be seen within range, hunting or not.
    bool Engage();
    // Between fights an armed bot keeps the gun in hand: the clown comes round a corner and
    // its saw reaches far, there is no time to draw then.
    void Carry();
    int shots() const { return shots_; }
    int hides() const { return hides_; }
    bool hiding() const { return hiding_; }

private:
    bool Fight();
    bool Hide();
    void Draw();

    BotSenses& senses_;
    BotMotor& motor_;
    bool hiding_ = false;
    eng::Vec3 hideAt_{0};
    double hideChosen_ = -1e9;
    double calmSince_ = 0;
    int shots_ = 0, hides_ = 0;
    double lastShot_ = -1e9, lastDraw_ = -1e9;
};
