/*
 * Halts play from Start until the dialogue goes, and turns its two buttons into closing it or
 * quitting. Both buttons release the halt early, under the same name OnDestroy uses, so one
 * dialogue may release it twice.
 */
#include "game/menus/ExitButtonMainMenuHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "game/menus/AdCalls.h"
#include "game/menus/ExitDialogue.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

void ExitButtonMainMenuHandler::Start() {
    TimeHalt::Hold(ExitDialogue::kHalt);
    AdCalls::ShowMainMenuExitDialogueAdd();
    Log::Info("Exit Dialogue");
}

// However it goes (No, the back key, a scene change), the dialogue stops halting play.
void ExitButtonMainMenuHandler::OnDestroy() { TimeHalt::Release(ExitDialogue::kHalt); }

// Close needs the dialogue's root object, so this component has to sit on it.
void ExitButtonMainMenuHandler::ExitGameplayNoPressed() { ExitDialogue::Close(gameObject()); }

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    // Only this dialogue's halt is dropped; other holders keep theirs.
    TimeHalt::Release(ExitDialogue::kHalt);
    Log::Info("Quting Application");
    AppInfo::Quit();
}

ENG_REGISTER(ExitButtonMainMenuHandler)
void ExitButtonMainMenuHandler::Bind(ClassBuilder<ExitButtonMainMenuHandler>& c) {
    c.op("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed)
        .op("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed);
}
