/*
 * Passes the back key and the exit button on to the exit dialogue. The key toggles it, while the
 * button only opens it; both hand over the same instance reference.
 */
#include "game/menus/MainMenuBackHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/menus/ExitDialogue.h"

using namespace eng;

void MainMenuBackHandler::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    Log::Info("Escape Button Pressed");
    // Before the :: the name means the class; as an argument it means this object's template
    // field.
    ExitDialogue::Toggle(ExitDialogue, ExitDialogueInstance);
}

void MainMenuBackHandler::GameExitButtonPressed() { ExitDialogue::Open(ExitDialogue, ExitDialogueInstance); }

ENG_REGISTER(MainMenuBackHandler)
void MainMenuBackHandler::Bind(ClassBuilder<MainMenuBackHandler>& c) {
    c.field("ExitDialogue", &MainMenuBackHandler::ExitDialogue)
        .field("ExitDialogueInstance", &MainMenuBackHandler::ExitDialogueInstance)
        .op("GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed);
}
