/*
 * Ties a named halt of play to the life of the dialogue: Start takes it and OnDestroy gives it up,
 * however the dialogue goes. Start also requests the dialogue's ad and looks up the scene that Yes
 * will load.
 */
#include "game/menus/ExitButtonGameplayHandler.h"

#include "engine/scene/GameObject.h"
#include "game/menus/AdCalls.h"
#include "game/menus/ExitDialogue.h"
#include "game/menus/TOLVApplication.h"
#include "game/menus/TOLVGameplaySettings.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

void ExitButtonGameplayHandler::Start() {
    TimeHalt::Hold(ExitDialogue::kHalt);
    AdCalls::ShowGameplayExitDialogueAdd();
    // Replaces whatever the bound field held before.
    GameplayExitSceneName = TOLVGameplaySettings::Instance().getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::OnDestroy() { TimeHalt::Release(ExitDialogue::kHalt); }

void ExitButtonGameplayHandler::ExitGameplayNoPressed() { ExitDialogue::Close(gameObject()); }

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
    // All halts go, not just the dialogue's, so a pause held beneath it does not carry over into
    // the menu.
    TimeHalt::ReleaseAll();
    TOLVApplication::LoadLevel(GameplayExitSceneName);
    AdCalls::ShowBackToMainMenuScreenAdd();
}

ENG_REGISTER(ExitButtonGameplayHandler)
void ExitButtonGameplayHandler::Bind(ClassBuilder<ExitButtonGameplayHandler>& c) {
    c.field("GameplayExitSceneName", &ExitButtonGameplayHandler::GameplayExitSceneName)
        .op("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed)
        .op("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed);
}
