/*
 * Everything starts from OnEnable, so each time the banner is switched on it writes the current
 * day again and schedules its own fade and switch-off. TurnOff deactivates the object, which is
 * what lets a later activation run OnEnable anew.
 */
#include "game/daycycle/MissionStart.h"

#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/daycycle/GamePlayController.h"
#include "game/inventory/NVX_UIFade.h"
#include "game/inventory/Terms.h"

using namespace eng;

void MissionStart::OnEnable() {
    // Full alpha first, whatever value an earlier fade left behind.
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 1;
    if (auto* fade = GetComponent<NVX_UIFade>()) fade->FadeIn();
    if (!Controller) Controller = FindObjectOfType<GamePlayController>();
    GamePlayController* gc = Controller.get();
    if (eng::Text* t = Text.get())
        t->SetText(Term("Day") + " " + std::to_string(gc ? gc->CurrentDayCount : 0));
    // The fade has 4 - 3 = 1 s before TurnOff deactivates the object.
    Invoke("FadeOut", kFadeOutAfter);
    Invoke("TurnOff", kOffAfter);
}

void MissionStart::FadeOut() {
    Log::Info("Fading Out");
    if (auto* fade = GetComponent<NVX_UIFade>()) fade->FadeOut();
}

void MissionStart::TurnOff() {
    Log::Info("Turning off");
    gameObject().SetActive(false);
}

ENG_REGISTER(MissionStart)
void MissionStart::Bind(ClassBuilder<MissionStart>& c) {
    c.field("Controller", &MissionStart::Controller)
        .field("Text", &MissionStart::Text)
        .op("FadeOut", &MissionStart::FadeOut)
        .op("TurnOff", &MissionStart::TurnOff);
}
