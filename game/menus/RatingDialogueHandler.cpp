/*
 * Holds play from Start until a button, or the object's destruction, closes the halt. OnGUI turns
 * the clicked index into one of three button methods, which update the reminder flags through
 * RatingSystem and end in DoneRating. Type, filled in by RatingSystem after it creates the
 * dialogue, decides which reminders are touched; while it is None, none are.
 */
#include "game/menus/RatingDialogueHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/ads/AdInitializer.h"
#include "game/menus/DialogueLayout.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void RatingDialogueHandler::Start() { halt_.Hold(); }

void RatingDialogueHandler::RateButtonPressed() {
    AdInitializer::RateUsButtonPress();
    if (RatingSystem* r = RatingSystem::Instance.get()) {
        // Only the reminder of the kind that opened this prompt is ended; an event-based prompt
        // leaves both flags alone.
        if (Type == RatingDialogueType::DayBased) r->StopDayBasedRatingRemindMeLatter();
        if (Type == RatingDialogueType::LaunchCountBased) r->StopLaunchCountRemindMeLatter();
    }
    // Stored outside the instance check, so the choice is kept even without a RatingSystem.
    // EventDidOccur reads this flag before it opens a prompt.
    PrefKeys::RatingSystemDisabled.Set(1);
    DoneRating();
}

void RatingDialogueHandler::NotNowButtonPressed() {
    if (RatingSystem* r = RatingSystem::Instance.get()) {
        if (Type == RatingDialogueType::DayBased) r->StopDayBasedRatingRemindMeLatter();
        if (Type == RatingDialogueType::LaunchCountBased) r->StopLaunchCountRemindMeLatter();
    }
    DoneRating();
}

void RatingDialogueHandler::RemindMeLatterButtonPressed() {
    if (RatingSystem* r = RatingSystem::Instance.get()) {
        // A prompt opened by an event belongs to neither launch rule, so it starts both reminders;
        // the other kinds restart only their own.
        if (Type == RatingDialogueType::LaunchCountBased || Type == RatingDialogueType::EventBaseds)
            r->StartLaunchCountRemindMeLatter();
        if (Type == RatingDialogueType::DayBased || Type == RatingDialogueType::EventBaseds)
            r->StartDayBasedRatingRemindMeLatter();
    }
    DoneRating();
}

void RatingDialogueHandler::DoneRating() {
    halt_.Close();
    Destroy(&gameObject());
}

void RatingDialogueHandler::OnDestroy() {
    Log::Info("Script was destroyed");
    // DoneRating has already closed the halt in the normal case; this call covers an object
    // destroyed without a button press.
    halt_.Close();
}

void RatingDialogueHandler::OnGUI() {
    // Once closed, nothing more is drawn, so a second click cannot act on the same prompt.
    if (halt_.closed()) return;
    switch (DialogueLayout::Draw("Enjoying Clown House?", "Would you rate it? It takes a moment.",
                                 {"Rate", "Remind me later", "Not now"})) {
        case 0: RateButtonPressed(); break;
        case 1: RemindMeLatterButtonPressed(); break;
        case 2: NotNowButtonPressed(); break;
        default: break;
    }
}

ENG_REGISTER(RatingDialogueHandler)
void RatingDialogueHandler::Bind(ClassBuilder<RatingDialogueHandler>& c) {
    c.enumeration<RatingDialogueType>("RatingDialogueType", {{"None", RatingDialogueType::None},
                                                              {"DayBased", RatingDialogueType::DayBased},
                                                              {"LaunchCountBased", RatingDialogueType::LaunchCountBased},
                                                              {"EventBaseds", RatingDialogueType::EventBaseds}});
    c.field("Type", &RatingDialogueHandler::Type)
        .op("RateButtonPressed", &RatingDialogueHandler::RateButtonPressed)
        .op("NotNowButtonPressed", &RatingDialogueHandler::NotNowButtonPressed)
        .op("RemindMeLatterButtonPressed", &RatingDialogueHandler::RemindMeLatterButtonPressed)
        .op("DoneRating", &RatingDialogueHandler::DoneRating);
}
