#include "game/menus/RatingDialogueHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/GUI.h"
#include "game/ads/AdInitializer.h"
#include "game/menus/DialogueHalt.h"

using namespace eng;

void RatingDialogueHandler::Start() { DialogueHalt::Hold("RatingDialogue"); }

void RatingDialogueHandler::RateButtonPressed() {
    AdInitializer::RateUsButtonPress();
    if (RatingSystem* r = RatingSystem::Instance.get()) {
        if (Type == RatingDialogueType::DayBased) r->StopDayBasedRatingRemindMeLatter();
        if (Type == RatingDialogueType::LaunchCountBased) r->StopLaunchCountRemindMeLatter();
    }
    Prefs::SetInt("RatingSystemDisabled", 1);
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
        if (Type == RatingDialogueType::LaunchCountBased || Type == RatingDialogueType::EventBaseds)
            r->StartLaunchCountRemindMeLatter();
        if (Type == RatingDialogueType::DayBased || Type == RatingDialogueType::EventBaseds)
            r->StartDayBasedRatingRemindMeLatter();
    }
    DoneRating();
}

void RatingDialogueHandler::DoneRating() {
    if (!closed_) {
        closed_ = true;
        DialogueHalt::Release("RatingDialogue");
    }
    Destroy(&gameObject());
}

void RatingDialogueHandler::OnDestroy() {
    Log::Info("Script was destroyed");
    if (!closed_) {
        closed_ = true;
        DialogueHalt::Release("RatingDialogue");
    }
}

void RatingDialogueHandler::OnGUI() {
    if (closed_) return;
    const float w = float(Screen::width), h = float(Screen::height);
    const Rect box{w * 0.25f, h * 0.25f, w * 0.5f, h * 0.5f};
    GUIStyle title = GUI::skin.box;
    title.fontSize = int(h / 24);
    title.alignment = TextAnchor::UpperCenter;
    title.wordWrap = true;
    GUI::Box(box, "Enjoying Clown House?", title);
    GUIStyle line = GUI::skin.label;
    line.fontSize = int(h / 36);
    line.alignment = TextAnchor::MiddleCenter;
    line.wordWrap = true;
    GUI::Label({box.x + 20, box.y + h * 0.1f, box.width - 40, h * 0.15f}, "Would you rate it? It takes a moment.", line);
    GUIStyle button = GUI::skin.button;
    button.fontSize = int(h / 36);
    button.alignment = TextAnchor::MiddleCenter;
    const float bw = (box.width - 80) / 3, by = box.y + box.height - h * 0.12f, bh = h * 0.08f;
    if (GUI::Button({box.x + 20, by, bw, bh}, "Rate", button)) RateButtonPressed();
    else if (GUI::Button({box.x + 40 + bw, by, bw, bh}, "Later", button)) RemindMeLatterButtonPressed();
    else if (GUI::Button({box.x + 60 + 2 * bw, by, bw, bh}, "Not now", button)) NotNowButtonPressed();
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
