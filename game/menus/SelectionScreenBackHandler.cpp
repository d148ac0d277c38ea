/*
 * Makes both ad calls once in Start, then checks the Escape key every frame and leaves for the
 * scene named in MainMenuSceneName.
 */
#include "game/menus/SelectionScreenBackHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/menus/AdCalls.h"
#include "game/menus/TOLVApplication.h"

using namespace eng;

void SelectionScreenBackHandler::Start() {
    AdCalls::ShowBannerView();
    AdCalls::ShowSelectionScreenEntredAd();
}

void SelectionScreenBackHandler::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    Log::Info("selectionscene Back1 ");
    // Unlike LoadLevel, this leaves the stored TOLVSceneToLoadName as it was and shows no loading
    // scene.
    TOLVApplication::SwitchDirectly(MainMenuSceneName);
    Log::Info("selectionscene Back 2");
}

ENG_REGISTER(SelectionScreenBackHandler)
void SelectionScreenBackHandler::Bind(ClassBuilder<SelectionScreenBackHandler>& c) {
    c.field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
}
