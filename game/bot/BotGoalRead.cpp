#include "game/bot/BotGoalRead.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/bot/BotMotor.h"
#include "game/bot/BotSenses.h"
#include "game/inventory/NVX_Note.h"

using namespace eng;

namespace {
// Long enough to read a few lines; a page fades in and out in well under a second.
constexpr double kReadFor = 2.0;
constexpr double kFade = 1.2;

float Shown(GameObject* page) {
    auto* g = page ? page->GetComponent<CanvasGroup>() : nullptr;
    return g ? g->alpha : 0;
}
}  // namespace

GameObject* BotGoalRead::Page(const BotSenses& senses) const {
    GameObject* note = senses.Object(spec_.target);
    auto* n = note ? note->GetComponent<NVX_Note>() : nullptr;
    return n ? n->UI_Note.get() : nullptr;
}

bool BotGoalRead::Reached(const BotSenses& senses) const {
    return read_ && putDown_ && Shown(Page(senses)) == 0;
}

void BotGoalRead::Restart() {
    BotGoal::Restart();
    // What was read stays read; a page still open is put down first.
    pressedAt_ = -1e9;
}

BotGoal::Step BotGoalRead::Act(BotSenses& senses, BotMotor& motor, BotCombat& combat) {
    (void)combat;
    if (Reached(senses)) return Step::Done;
    GameObject* note = senses.Object(spec_.target);
    GameObject* page = Page(senses);
    if (!note || !page) return Step::Blocked;
    const double now = Time::time;
    const float shown = Shown(page);
    if (now - pressedAt_ < kFade && !(shown == 1 && !read_)) {
        motor.Look(BotSenses::AimPoint(note));
        return Step::Working;
    }
    if (shown == 1) {
        if (!read_) {
            read_ = true;
            readAt_ = now;
            text_ = BotSenses::TextOf(page);
            Log::Info("Bot: read {}: \"{}\"", spec_.target, text_);
        }
        if (now - readAt_ < kReadFor) return Step::Working;
        // Put it down: the view is held on the note while the page is open.
        motor.Tap("View");
        pressedAt_ = now;
        putDown_ = true;
        return Step::Working;
    }
    if (shown > 0) return Step::Working;   // fading
    if (read_ && putDown_) return Step::Done;
    switch (PressAt(note, "View", senses, motor)) {
        case Press::Pressed: pressedAt_ = now; return Step::Working;
        case Press::Blocked: return Step::Blocked;
        default: return Step::Working;
    }
}
