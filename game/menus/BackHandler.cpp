/*
 * Polls the Escape key each frame and, on the frame it goes down, switches to BackSceneName;
 * holding the key does not repeat the switch.
 */
#include "game/menus/BackHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/menus/TOLVApplication.h"

using namespace eng;

void BackHandler::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    Log::Info("selectionscene Back1 ");
    TOLVApplication::SwitchDirectly(BackSceneName);
    Log::Info("selectionscene Back 2");
}

ENG_REGISTER(BackHandler)
void BackHandler::Bind(ClassBuilder<BackHandler>& c) { c.field("BackSceneName", &BackHandler::BackSceneName); }
