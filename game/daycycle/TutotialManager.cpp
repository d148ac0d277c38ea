/*
 * Runs the tutorial's steps in list order. Start hides their objects and schedules step 0;
 * ShowHelp brings up the hint and control after the step's delay; a completion report swaps the
 * hint for GoOnCompletion and schedules the next step, and the last one leads to AllHelpDone.
 * CurrentHelpToShowShownIndex ties these together, since the delayed call carries no argument.
 */
#include "game/daycycle/TutotialManager.h"

#include "engine/scene/Engine.h"

using namespace eng;

namespace {
// An unset reference is skipped, so a step may leave out objects it does not need.
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void TutotialManager::Start() {
    CurrentHelpToShowShownIndex = 0;
    Show(TutorialUIParent, true);
    for (auto& step : Tutorial) {
        Show(step.HelpGO, false);
        Show(step.GoOnCompletion, false);
        Show(step.ControlGO, false);
    }
    ScheduleHelpWithIndex(0);
}

void TutotialManager::ScheduleHelpWithIndex(int ind) {
    // An index outside the list changes nothing: the current step and its pending call stay.
    if (ind < 0 || ind >= int(Tutorial.size())) return;
    CurrentHelpToShowShownIndex = ind;
    // A step done before its hint came leaves that hint's call pending; it must not bring the
    // next hint before the next step's own delay.
    CancelInvoke("ShowHelp");
    Invoke("ShowHelp", Tutorial[size_t(ind)].Delay);
}

void TutotialManager::ShowHelp() {
    const int i = CurrentHelpToShowShownIndex;
    if (i < 0 || i >= int(Tutorial.size())) return;
    Show(Tutorial[size_t(i)].HelpGO, true);
    Show(Tutorial[size_t(i)].ControlGO, true);
}

// During a step's delay the index already matches but the hint is still off, so use of the
// controls does not count yet. A step without a HelpGO is never showing.
bool TutotialManager::Showing(int ind) const {
    if (ind != CurrentHelpToShowShownIndex || ind < 0 || ind >= int(Tutorial.size())) return false;
    const GameObject* hint = Tutorial[size_t(ind)].HelpGO.get();
    return hint && hint->activeSelf();
}

void TutotialManager::TutorialHelpDidCompleted(int ind) {
    if (IsDestroyed()) return;
    const bool last = !Tutorial.empty() && ind == int(Tutorial.size()) - 1;
    // A report out of turn is dropped unless it is for the last step. With four steps and step 1
    // current, reports of 0 or 2 do nothing, while 3 ends the tutorial.
    if (ind != CurrentHelpToShowShownIndex) {
        if (last) AllHelpDone();
        return;
    }
    TutorialHelp& step = Tutorial[size_t(ind)];
    Show(step.HelpGO, false);
    Show(step.GoOnCompletion, true);
    if (last) {
        AllHelpDone();
        return;
    }
    ScheduleHelpWithIndex(CurrentHelpToShowShownIndex + 1);
}

void TutotialManager::AllHelpDone() {
    if (GameObject* ui = TutorialUIParent.get()) Destroy(ui);
    // Includes the steps that were skipped, whose controls Start had hidden; without this, an
    // early end would leave them off.
    for (auto& step : Tutorial) Show(step.ControlGO, true);
    Log::Info("Tutorial done");
    Destroy(this);
}

void TutorialHelp::BindRecord(RecordBuilder<TutorialHelp>& r) {
    r.field("HelpGO", &TutorialHelp::HelpGO)
        .field("ControlGO", &TutorialHelp::ControlGO)
        .field("GoOnCompletion", &TutorialHelp::GoOnCompletion)
        .field("Delay", &TutorialHelp::Delay);
}

ENG_REGISTER(TutotialManager)
void TutotialManager::Bind(ClassBuilder<TutotialManager>& c) {
    c.field("Tutorial", &TutotialManager::Tutorial)
        .field("CurrentHelpToShowShownIndex", &TutotialManager::CurrentHelpToShowShownIndex)
        .field("TutorialUIParent", &TutotialManager::TutorialUIParent)
        .op("TutorialHelpDidCompleted", &TutotialManager::TutorialHelpDidCompleted)
        .op("ScheduleHelpWithIndex", &TutotialManager::ScheduleHelpWithIndex)
        .op("ShowHelp", &TutotialManager::ShowHelp)
        .op("AllHelpDone", &TutotialManager::AllHelpDone);
}
