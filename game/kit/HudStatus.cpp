/*
 * Polls the day cycle and the "Objective" button each frame. The day text is written only when its
 * numbers change, while the objective is made visible and then handed to its own NVX_UIFade.
 */
#include "game/kit/HudStatus.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/daycycle/GamePlayController.h"
#include "game/inventory/NVX_UIFade.h"

using namespace eng;

void HudStatus::ShowObjective() {
    GameObject* o = Objective.get();
    if (!o) return;
    o->SetActive(true);
    // Alpha must be reset before the fade, since an earlier one may have left it at 0.
    if (auto* g = o->GetComponent<CanvasGroup>()) g->alpha = 1;
    if (auto* f = o->GetComponent<NVX_UIFade>()) f->FadeOut();
}

void HudStatus::GetPlayer() {
    if (!controller_) controller_ = FindObjectOfType<GamePlayController>();
}

void HudStatus::Start() { GetPlayer(); }

void HudStatus::Update() {
    if (Input::GetButtonDown("Objective")) ShowObjective();
    Text* t = DayText.get();
    GamePlayController* day = controller_.get();
    if (!t || !day) return;
    // The day is at least 1 and the total at least the day: day 6 of 5 reads "DAY 6 / 6".
    const int d = std::max(1, day->CurrentDayCount), max = std::max(d, day->MaxDays);
    if (d == shownDay_ && max == shownMax_) return;
    shownDay_ = d;
    shownMax_ = max;
    t->text = fmt::format("DAY {} / {}", d, max);
}

ENG_REGISTER(HudStatus)
void HudStatus::Bind(ClassBuilder<HudStatus>& c) {
    c.field("DayText", &HudStatus::DayText).field("Objective", &HudStatus::Objective).op("ShowObjective", &HudStatus::ShowObjective).op("GetPlayer", &HudStatus::GetPlayer);
}
