/*
 * Both point callbacks pass their own trigger flag to Schedule, which checks the point and the
 * glide and then queues Perform. Perform carries out the chosen action on the glide when the delay
 * is over.
 */
#include "game/cutscenes/TriggerControlGlideAfter.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void TriggerControlGlideAfter::Schedule(FlythroughPoint* poi, bool wanted) {
    if (!GlidePoiSupplied(poi, *this)) return;
    if (!m_glide) {
        Log::Warning("Glide was not supplied on {} - exiting", gameObject().name());
        return;
    }
    // The flag is tested last, so a missing point or glide is logged even for a callback that is
    // switched off. With the default Delay of 1, a point reached at 5 s acts at 6 s.
    if (wanted) Invoke("Perform", Delay);
}

void TriggerControlGlideAfter::OnStart(FlythroughPoint* poi) { Schedule(poi, m_triggerAtStart); }
void TriggerControlGlideAfter::OnEnd(FlythroughPoint* poi) { Schedule(poi, m_triggerAtEnd); }

void TriggerControlGlideAfter::Perform() {
    Flythrough* glide = m_glide.get();
    // Checked again because Delay seconds have passed since Schedule looked at the glide.
    if (!glide) return;
    switch (m_actionOnStart) {
        case GlideAction::Play:
            if (glide->state == FlythroughState::Paused) glide->Resume();
            else glide->StartFlythrough();
            break;
        case GlideAction::Pause: glide->Pause(); break;
        case GlideAction::Resume: glide->Resume(); break;
        case GlideAction::Stop: glide->Stop(); break;
        // Nothing ends up here, so the delayed call runs without touching the glide.
        default: break;
    }
}

ENG_REGISTER(TriggerControlGlideAfter)
void TriggerControlGlideAfter::Bind(ClassBuilder<TriggerControlGlideAfter>& c) {
    c.enumeration<GlideAction>("GlideAction", {{"Play", GlideAction::Play},
                                               {"Pause", GlideAction::Pause},
                                               {"Resume", GlideAction::Resume},
                                               {"Stop", GlideAction::Stop},
                                               {"Nothing", GlideAction::Nothing}})
        .field("m_actionOnStart", &TriggerControlGlideAfter::m_actionOnStart)
        .field("m_actionOnEnd", &TriggerControlGlideAfter::m_actionOnEnd)
        .field("m_glide", &TriggerControlGlideAfter::m_glide)
        .field("Delay", &TriggerControlGlideAfter::Delay)
        .op("Perform", &TriggerControlGlideAfter::Perform);
}
