/*
 * Reaching and leaving the point both ask the controller to start gameplay, so passing one point
 * can ask twice; the controller's gameplayStarted_ flag reduces the later request to a log line.
 */
#include "game/cutscenes/GlideStartGameplay.h"

#include "engine/scene/Engine.h"
#include "game/cutscenes/GlidePoi.h"

using namespace eng;

void GlideStartGameplay::OnStart(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }
void GlideStartGameplay::OnEnd(FlythroughPoint* poi) { if (GlidePoiSupplied(poi, *this)) Perform(); }
void GlideStartGameplay::Perform() {
    if (GamePlayController* c = Controller.get()) c->StartGameplay();
    else Log::Warning("GlideStartGameplay {}: no Controller", gameObject().name());
}

ENG_REGISTER(GlideStartGameplay)
void GlideStartGameplay::Bind(ClassBuilder<GlideStartGameplay>& c) {
    c
        .field("Controller", &GlideStartGameplay::Controller)
        .op("Perform", &GlideStartGameplay::Perform);
}
