/*
 * Start settles the ads for the scene, then Update polls Escape and hands each press to the shared
 * toggle.
 */
#include "game/menus/GamePlaySceneBackHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/menus/AdCalls.h"
#include "game/menus/ExitDialogue.h"

using namespace eng;

void GamePlaySceneBackHandler::Start() {
    AdCalls::HideBannerView();
    AdCalls::ShowGamePlayStartAdd();
}

void GamePlaySceneBackHandler::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    Log::Info("Escape Button Pressed");
    // Before the :: only the namespace can be meant; the argument is the field of the same name,
    // the template to open.
    ExitDialogue::Toggle(ExitDialogue, ExitDialogueInstance);
}

ENG_REGISTER(GamePlaySceneBackHandler)
void GamePlaySceneBackHandler::Bind(ClassBuilder<GamePlaySceneBackHandler>& c) {
    c.field("ExitDialogue", &GamePlaySceneBackHandler::ExitDialogue)
        .field("ExitDialogueInstance", &GamePlaySceneBackHandler::ExitDialogueInstance);
}
