/*
 * Asks for the game-start ad when the menu starts, or keeps checking until the ads are
 * initialised.
 */
#include "game/menus/MainMenuHandler.h"

#include "engine/scene/GameObject.h"
#include "game/menus/AdCalls.h"
#include "game/menus/TOLVApplication.h"

using namespace eng;

void MainMenuHandler::Start() { TestIconAdShow(); }

void MainMenuHandler::TestIconAdShow() {
    // Each early call schedules just one more, so the checks end with the first one that finds the
    // ads ready.
    if (AdCalls::initialized()) AdCalls::ShowGameStartedAdd();
    else Invoke("TestIconAdShow", 1);
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() { TOLVApplication::LoadLevel("AdsTestScene"); }

ENG_REGISTER(MainMenuHandler)
void MainMenuHandler::Bind(ClassBuilder<MainMenuHandler>& c) {
    c.op("TestIconAdShow", &MainMenuHandler::TestIconAdShow)
        .op("LoadAdsTestSceneWithLoadingScreen", &MainMenuHandler::LoadAdsTestSceneWithLoadingScreen);
}
