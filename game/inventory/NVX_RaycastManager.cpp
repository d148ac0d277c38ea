#include "game/inventory/NVX_RaycastManager.h"

#include "engine/scene/GameObject.h"

// A scene starts with nothing under examination, whatever the previous scene left behind.
void NVX_RaycastManager::Start() { ExaminingObject = false; }

ENG_REGISTER(NVX_RaycastManager)
void NVX_RaycastManager::Bind(eng::ClassBuilder<NVX_RaycastManager>& c) { (void)c; }
