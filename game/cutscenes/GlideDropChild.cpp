/*
 * Swaps a carried object for its dropped counterpart and updates the animators of both the dropped
 * object and the carrier. Either end of the point can trigger it, and a repeat sets the same
 * states again.
 */
#include "game/cutscenes/GlideDropChild.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideDropChild::OnStart(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }
void GlideDropChild::OnEnd(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }

// Each reference is handled separately, so a missing one does not stop the others; only a missing
// DropedChild is logged.
void GlideDropChild::Perform() {
    if (GameObject* c = Child.get()) c->SetActive(false);
    if (GameObject* d = DropedChild.get()) {
        d->SetActive(true);
        if (auto* a = d->GetComponent<Animator>()) a->SetBool("Droped", true);
    } else {
        Log::Warning("GlideDropChild {}: no DropedChild", gameObject().name());
    }
    if (Animator* a = Controller.get()) a->SetBool("Carrying", false);
}

ENG_REGISTER(GlideDropChild)
void GlideDropChild::Bind(ClassBuilder<GlideDropChild>& c) {
    c
        .field("Child", &GlideDropChild::Child)
        .field("DropedChild", &GlideDropChild::DropedChild)
        .field("Controller", &GlideDropChild::Controller)
        .op("Perform", &GlideDropChild::Perform);
}
