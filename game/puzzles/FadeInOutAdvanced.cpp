/*
 * Runs a fade cycle as two timed methods that schedule each other: FadeInOut shows the panel, and
 * FadeOutIn hides it, counts the cycle and decides whether another follows. The timing runs on
 * even without a fade to drive.
 */
#include "game/puzzles/FadeInOutAdvanced.h"

#include "engine/scene/Engine.h"

using namespace eng;

void FadeInOutAdvanced::Start() {
    Invoke("FadeInOut", StartDelay);
    if (!Fade) Fade = gameObject().GetComponent<NVX_UIFade>();
    if (!Fade) Log::Warning("FadeInOutAdvanced {}: no NVX_UIFade to fade", gameObject().name());
}

void FadeInOutAdvanced::FadeInOut() {
    if (NVX_UIFade* f = Fade.get()) f->FadeIn();
    // The wait starts together with the fade-in, so VisibleDuration includes the time the fade-in
    // takes.
    Invoke("FadeOutIn", VisibleDuration);
}

void FadeInOutAdvanced::FadeOutIn() {
    if (NVX_UIFade* f = Fade.get()) f->FadeOut();
    ++currentCount;
    // The count is tested after a cycle, so Count 0 still gives one and Count 3 gives three.
    // FadeDuration is only a wait here, leaving the fade-out time to show before the next cycle or
    // the removal.
    if (currentCount < Count) Invoke("FadeInOut", FadeDuration);
    else if (SelfDestructAfter) Destroy(&gameObject(), FadeDuration);
}

ENG_REGISTER(FadeInOutAdvanced)
void FadeInOutAdvanced::Bind(ClassBuilder<FadeInOutAdvanced>& c) {
    c.field("StartDelay", &FadeInOutAdvanced::StartDelay)
        .field("VisibleDuration", &FadeInOutAdvanced::VisibleDuration)
        .field("FadeDuration", &FadeInOutAdvanced::FadeDuration)
        .field("Fade", &FadeInOutAdvanced::Fade)
        .field("SelfDestructAfter", &FadeInOutAdvanced::SelfDestructAfter)
        .field("Count", &FadeInOutAdvanced::Count)
        .field("currentCount", &FadeInOutAdvanced::currentCount)
        .op("FadeInOut", &FadeInOutAdvanced::FadeInOut)
        .op("FadeOutIn", &FadeInOutAdvanced::FadeOutIn);
}
