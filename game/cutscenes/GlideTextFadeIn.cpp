/*
 * Both point callbacks go through Act, which checks the point and runs Perform at once or after
 * Delay.
 */
#include "game/cutscenes/GlideTextFadeIn.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideTextFadeIn::Act(FlythroughPoint* poi) {
    if (!GlidePoiSupplied(poi, *this)) return;
    if (Delay <= 0) Perform();
    else Invoke("Perform", Delay);
}
void GlideTextFadeIn::OnStart(FlythroughPoint* poi) { Act(poi); }
void GlideTextFadeIn::OnEnd(FlythroughPoint* poi) { Act(poi); }
void GlideTextFadeIn::Perform() {
    NVX_UIFade* f = Fade.get();
    if (!f) {
        Log::Warning("GlideTextFadeIn {}: no Fade", gameObject().name());
        return;
    }
    // The bool FadeIn alone picks the direction, so leaving the point asks for the same fade as
    // reaching it, not the reverse.
    if (FadeIn) f->FadeIn();
    else f->FadeOut();
}

ENG_REGISTER(GlideTextFadeIn)
void GlideTextFadeIn::Bind(ClassBuilder<GlideTextFadeIn>& c) {
    c
        .field("Fade", &GlideTextFadeIn::Fade)
        .field("FadeIn", &GlideTextFadeIn::FadeIn)
        .field("Delay", &GlideTextFadeIn::Delay)
        .op("Perform", &GlideTextFadeIn::Perform);
}
