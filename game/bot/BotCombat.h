#pragma once
// What the bot does about the clown. Its saw kills at once whoever it sees within a few metres,
// so the one rule is never to come into its view close by: the bot keeps off when it hears it
// near, holds before a step that would show it to the clown close by, and meets it where it
// comes into view far enough away. With the shotgun (or a firearm) and shells it stands, draws,
// aims at the clown's chest and fires (each hit stops it for a moment), backing away as it
// comes, and goes after a clown it hears near; without, it runs to the place farthest from the
// clown that the clown cannot see and stays there until the hunt is over.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BotSenses;
class BotMotor;

class BotCombat {
public:
    BotCombat(BotSenses& senses, BotMotor& motor) : senses_(senses), motor_(motor) {}

    // True while it deals with the clown this frame (the goals wait).
    bool Act();
    // Fights the clown when it can be seen within range, hunting or not.
    bool Engage();
    // Between fights an armed bot keeps the gun in hand and the tube full: the clown comes
    // round a corner, there is no time to draw or reload then.
    void Carry();
    int shots() const { return shots_; }
    int hides() const { return hides_; }
    bool hiding() const { return hiding_; }
    const char* doing() const { return doing_; }
    void Forget();   // a new day

private:
    bool Fight();
    bool Hide();
    bool Hold();
    bool Stalk();
    void Draw();
    bool armed() const;
    float WayToClown();
    bool Coming() const;

    BotSenses& senses_;
    BotMotor& motor_;
    bool hiding_ = false;
    eng::Vec3 hideAt_{0};
    double hideChosen_ = -1e9;
    double calmSince_ = 0;
    int shots_ = 0, hides_ = 0;
    double lastShot_ = -1e9, lastDraw_ = -1e9, lastReload_ = -1e9, lastHid_ = -1e9;
    // The way it walks (the step it is about to take) and since when it holds before it.
    eng::Vec3 lastFeet_{0}, heading_{0};
    double holdUntil_ = -1e9;
    const char* doing_ = "";
    float way_ = 1e9f;
    eng::ObjectId clownId_ = 0;
    eng::Vec3 lastClown_{0}, clownVelocity_{0};
    double wayAt_ = -1e9;
    eng::Vec3 wayFrom_{0}, wayTo_{0};
    eng::Vec3 wayOut_{0};   // the clown's first step on its way to the bot
    // Where the clown last could see the bot, and when: where it goes to look.
    eng::Vec3 seenAt_{0};
    double seenTime_ = -1e9;
};
