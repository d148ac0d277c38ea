#include "game/kit/NVX_PauseManager.h"

#include "engine/scene/GameObject.h"

// A pause left set by the previous scene must not freeze the new one's input.
void NVX_PauseManager::Start() { GamePaused = false; }

ENG_REGISTER(NVX_PauseManager)
void NVX_PauseManager::Bind(eng::ClassBuilder<NVX_PauseManager>& c) { (void)c; }
