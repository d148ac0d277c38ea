/*
 * Turns the text on one object into an ordered list of keys and presses them one at a time. Act
 * plans when there is no list or the last one is used up, which needs the display in sight, then
 * hands the next key to PressAt and moves on only after a real press. The goal's own condition is
 * tested first on each call, so it can end the work midway through a list.
 */
#include "game/bot/BotGoalEnterCode.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/bot/BotMotor.h"
#include "game/bot/BotSenses.h"
#include "game/inventory/NVX_KeypadButton.h"

using namespace eng;

namespace {
// The key of the keypad that shows `label`, or does what `value` says.
GameObject* KeyFor(GameObject* keypad, KeyPadButtonValue value, char digit) {
    for (NVX_KeypadButton* b : keypad->GetComponentsInChildren<NVX_KeypadButton>()) {
        if (b->buttonValue != value) continue;
        if (value != KeyPadButtonValue::number) return &b->gameObject();
        // The digit printed on the key; a key without a label by the digit it types.
        const std::string label = BotSenses::TextOf(&b->gameObject());
        // The label must be exactly the one digit: for '7' a key labelled "7" matches and "07"
        // does not. numberValue decides only when the label is empty.
        if (!label.empty() ? label == std::string(1, digit) : b->numberValue == digit - '0') return &b->gameObject();
    }
    return nullptr;
}
}  // namespace

bool BotGoalEnterCode::Present(const BotSenses& senses) const {
    return senses.Object(spec_.target) != nullptr && senses.Object(spec_.source) != nullptr;
}

bool BotGoalEnterCode::Plan(BotSenses& senses) {
    GameObject* keypad = senses.Object(spec_.target);
    GameObject* display = senses.Object(spec_.source);
    if (!keypad || !display) return false;
    code_.clear();
    for (char c : BotSenses::TextOf(display))
        if (std::isdigit(static_cast<unsigned char>(c))) code_ += c;
    if (code_.empty()) return false;
    keys_.clear();
    // A keypad without a clear key is accepted, one without a submit key is not. A display reading
    // "No. 407" gives clear, 4, 0, 7, submit.
    if (GameObject* clear = KeyFor(keypad, KeyPadButtonValue::clear_code, 0)) keys_.push_back(clear);
    for (char c : code_) {
        GameObject* k = KeyFor(keypad, KeyPadButtonValue::number, c);
        if (!k) {
            Log::Warning("Bot: the keypad {} has no key {}", spec_.target, c);
            return false;
        }
        keys_.push_back(k);
    }
    GameObject* submit = KeyFor(keypad, KeyPadButtonValue::submit_code, 0);
    if (!submit) return false;
    keys_.push_back(submit);
    next_ = 0;
    Log::Info("Bot: read the code {} on {}; typing it at {}", code_, spec_.source, spec_.target);
    return true;
}

BotGoal::Step BotGoalEnterCode::Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) {
    (void)combat;
    if (Reached(senses)) return Step::Done;
    if (Time::time - pressedAt_ < 0.25) return Step::Working;
    if (keys_.empty() || next_ >= keys_.size()) {
        // The code is read where it is shown: walk there first if it is out of sight.
        GameObject* display = senses.Object(spec_.source);
        // Sight matters only for planning, so the bot may turn away from the display once the keys
        // are listed.
        if (display && !senses.InSight(display, 12)) {
            Vec3 stand;
            if (!motor.StandPoint(display, stand)) stand = BotSenses::AimPoint(display);
            if (motor.WalkTo(stand, 0.5f) == BotMotor::Walk::Blocked) return Step::Blocked;
            return Step::Working;
        }
        if (next_ >= keys_.size() && !keys_.empty()) {
            // Typed and submitted, yet not open: a second look after the keypad had its time.
            if (Time::time - pressedAt_ < 1.0) return Step::Working;
            // Counts used-up lists: the first try and three more are typed, and the fourth failure
            // blocks the goal.
            if (++attempts_ > 3) return Step::Blocked;
        }
        if (!Plan(senses)) return Step::Blocked;
    }
    GameObject* key = keys_[next_].get();
    if (!key) {
        // The empty list makes the next call plan again without counting an attempt.
        keys_.clear();
        return Step::Working;
    }
    switch (PressAt(key, "Interact", senses, motor)) {
        case Press::Pressed:
            pressedAt_ = Time::time;
            ++next_;
            return Step::Working;
        case Press::Blocked: return Step::Blocked;
        default: return Step::Working;
    }
}
