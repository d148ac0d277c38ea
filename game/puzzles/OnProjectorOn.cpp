/*
 * Writes one line to the log when it starts; it has no fields to bind.
 */
#include "game/puzzles/OnProjectorOn.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void OnProjectorOn::Start() { Log::Info("Projector is On"); }

ENG_REGISTER(OnProjectorOn)
void OnProjectorOn::Bind(ClassBuilder<OnProjectorOn>&) {}
