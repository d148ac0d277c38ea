/*
 * Takes the item's disappearance as proof of the pick-up unless the goal names its own condition.
 * Act notes that the item exists, tests for success, and only then presses, so a finished pick-up
 * is reported without waiting out the pause.
 */
#include "game/bot/BotGoalTake.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/bot/BotMotor.h"
#include "game/bot/BotSenses.h"
#include "game/inventory/NVX_RaycastManager.h"

using namespace eng;

bool BotGoalTake::Reached(const BotSenses& senses) const {
    if (spec_.done.check != BotCheck::None) return senses.Check(spec_.done);
    // An item never seen does not count as taken; Act then reports Blocked instead of Done.
    return seen_ && !senses.Object(spec_.target);
}

BotGoal::Step BotGoalTake::Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) {
    (void)combat;
    GameObject* item = senses.Object(spec_.target);
    if (item) seen_ = true;
    if (Reached(senses)) return Step::Done;
    if (!item) return Step::Blocked;
    if (Time::time - pressedAt_ < 0.8) return Step::Working;
    // Looking at it closely first, where the house wants that before a pick-up.
    auto* ray = senses.eye() ? senses.eye()->GetComponent<NVX_RaycastManager>() : nullptr;
    // Evaluated anew on each call: once an object is being examined, the button changes from
    // "View" to "Interact".
    const bool examineFirst = ray && ray->ShouldExamineBeforePickup && !NVX_RaycastManager::ExaminingObject;
    switch (PressAt(item, examineFirst ? "View" : "Interact", senses, motor)) {
        case Press::Pressed:
            pressedAt_ = Time::time;
            if (examineFirst) {
                examined_ = true;
            } else {
                Log::Info("Bot: took {}", spec_.target);
            }
            return Step::Working;
        case Press::Blocked: return Step::Blocked;
        default: return Step::Working;
    }
}
