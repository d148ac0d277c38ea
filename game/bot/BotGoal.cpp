/*
 * Turns goal specs into goal objects and gives them their shared tests and the shared way to press
 * a button on something. PressAt is meant to be called again and again: each call does one step of
 * choosing a place, walking there, aiming and tapping, and reports how far it got. The chosen
 * place and the aiming clock carry over between calls, and Forget drops the place so that the next
 * call picks a new one.
 */
#include "game/bot/BotGoal.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/bot/BotGoalAwait.h"
#include "game/bot/BotGoalDie.h"
#include "game/bot/BotGoalEnterCode.h"
#include "game/bot/BotGoalHunt.h"
#include "game/bot/BotGoalReach.h"
#include "game/bot/BotGoalRead.h"
#include "game/bot/BotGoalTake.h"
#include "game/bot/BotGoalUse.h"
#include "game/bot/BotMotor.h"
#include "game/bot/BotSenses.h"

using namespace eng;

namespace {
double Now() { return Time::time; }
// True when one object is the other or sits above it in the hierarchy, so a crosshair on a child
// part counts as its target, and so does one on a parent. Two siblings do not match.
bool Related(GameObject* a, GameObject* b) {
    if (!a || !b) return false;
    for (Transform* t = &a->transform(); t; t = t->parent())
        if (t->gameObject() == b) return true;
    for (Transform* t = &b->transform(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}
}  // namespace

std::unique_ptr<BotGoal> MakeBotGoal(const BotGoalSpec& spec) {
    switch (spec.kind) {
        case BotGoalKind::EnterCode: return std::make_unique<BotGoalEnterCode>(spec);
        case BotGoalKind::Use: return std::make_unique<BotGoalUse>(spec);
        case BotGoalKind::Take: return std::make_unique<BotGoalTake>(spec);
        case BotGoalKind::Reach: return std::make_unique<BotGoalReach>(spec);
        case BotGoalKind::Await: return std::make_unique<BotGoalAwait>(spec);
        case BotGoalKind::Die: return std::make_unique<BotGoalDie>(spec);
        case BotGoalKind::Hunt: return std::make_unique<BotGoalHunt>(spec);
        case BotGoalKind::Read: return std::make_unique<BotGoalRead>(spec);
    }
    return nullptr;
}

bool BotGoal::Reached(const BotSenses& senses) const {
    // A goal without a done check is never reached by this test.
    return spec_.done.check != BotCheck::None && senses.Check(spec_.done);
}

bool BotGoal::Present(const BotSenses& senses) const {
    // What comes later (the clown's key, a lever that rises) is no reason to leave the goal out.
    if (spec_.ready.check == BotCheck::Exists) return true;
    return spec_.target.empty() || senses.Object(spec_.target) != nullptr;
}

std::string BotGoal::Describe() const {
    std::string s = std::string(BotGoalKindName(spec_.kind));
    if (!spec_.target.empty()) s += " " + spec_.target;
    if (!spec_.source.empty()) s += " (read at " + spec_.source + ")";
    return s;
}

void BotGoal::Forget() {
    standFor_ = nullptr;
    standChosen_ = -1e9;
}

BotGoal::Press BotGoal::PressAt(GameObject* target, const char* button, BotSenses& senses, BotMotor& motor) {
    if (!target) return Press::Blocked;
    // Choose the place to stand again now and then: doors open, the clown's body falls.
    if (standFor_.get() != target || Now() - standChosen_ > 6) {
        if (!motor.StandPoint(target, stand_)) {
            Log::Info("Bot: no place found from which to reach {}", target->name());
            Forget();
            return Press::Blocked;
        }
        standFor_ = target;
        standChosen_ = Now();
    }
    // Measured flat, so a height difference between the feet and the place does not keep the bot
    // walking. Walking aims for 0.25, inside the 0.3 tested here, so small drift after arrival
    // does not start it again.
    const float toStand = glm::length(Vec3(stand_.x, 0, stand_.z) - Vec3(senses.feet().x, 0, senses.feet().z));
    if (toStand > 0.3f) {
        // Walking stops the aiming clock, so time on the way does not count toward the 3 seconds
        // allowed for aiming.
        aimingSince_ = -1e9;
        switch (motor.WalkTo(stand_, 0.25f)) {
            case BotMotor::Walk::Walking: return Press::Approaching;
            case BotMotor::Walk::Arrived: break;
            case BotMotor::Walk::Blocked:
                Log::Info("Bot: {} bars the way to {}", motor.blockingDoor() ? motor.blockingDoor()->name() : "a door",
                          target->name());
                // The place is kept here, so later calls try the same one until it is over 6
                // seconds old.
                return Press::Blocked;
            case BotMotor::Walk::NoPath:
                Log::Info("Bot: no way found to {}", target->name());
                return Press::Blocked;
        }
    }
    if (aimingSince_ < 0) aimingSince_ = Now();
    const float off = motor.Look(BotSenses::AimPoint(target));
    // Both must hold: the view has turned nearly onto the aim point, and the crosshair really
    // rests on the target, not on something in front of it.
    if (off < 6 && Related(senses.aimedAt(), target)) {
        motor.Tap(button);
        aimingSince_ = -1e9;
        return Press::Pressed;
    }
    // The crosshair will not find it from here: another place.
    if (Now() - aimingSince_ > 3) {
        // Dropping the place makes the next call choose again, and the small step moves the bot
        // off the spot that failed.
        Forget();
        aimingSince_ = -1e9;
        motor.Move(Vec3(0.5f, 0, 0.5f));
    }
    return Press::Aiming;
}
