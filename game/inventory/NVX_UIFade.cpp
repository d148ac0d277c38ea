/*
 * Moves the group's alpha a little each frame in the direction that FadeIn or FadeOut has set, and
 * does nothing while no canvas group is bound.
 */
#include "game/inventory/NVX_UIFade.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void NVX_UIFade::Start() {
    if (!Canvas_Group) Canvas_Group = GetComponent<CanvasGroup>();
    if (!Canvas_Group) Log::Warning("NVX_UIFade on {} has no CanvasGroup to fade", gameObject().name());
}

void NVX_UIFade::Update() {
    CanvasGroup* group = Canvas_Group.get();
    if (!group) return;
    const float step = Time::deltaTime * speed;
    // TextIn wins if both flags are set. At speed 1.5 a 0.02 s frame changes alpha by 0.03, so a
    // full fade takes about 0.67 s.
    if (TextIn) group->alpha = std::clamp(group->alpha + step, 0.0f, 1.0f);
    else if (TextOut) group->alpha = std::clamp(group->alpha - step, 0.0f, 1.0f);
}

ENG_REGISTER(NVX_UIFade)
void NVX_UIFade::Bind(ClassBuilder<NVX_UIFade>& c) {
    c.field("Canvas_Group", &NVX_UIFade::Canvas_Group)
        .field("TextIn", &NVX_UIFade::TextIn)
        .field("TextOut", &NVX_UIFade::TextOut)
        .field("speed", &NVX_UIFade::speed)
        .op("FadeIn", &NVX_UIFade::FadeIn)
        .op("FadeOut", &NVX_UIFade::FadeOut);
}
