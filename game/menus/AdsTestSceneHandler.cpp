/*
 * Loads the "MainMenu" level through TOLVApplication when BackButtonPressed runs; the class holds
 * no state, and Bind exposes that one operation.
 */
#include "game/menus/AdsTestSceneHandler.h"

#include "engine/scene/GameObject.h"
#include "game/menus/TOLVApplication.h"

using namespace eng;

void AdsTestSceneHandler::BackButtonPressed() { TOLVApplication::LoadLevel("MainMenu"); }

ENG_REGISTER(AdsTestSceneHandler)
void AdsTestSceneHandler::Bind(ClassBuilder<AdsTestSceneHandler>& c) {
    c.op("BackButtonPressed", &AdsTestSceneHandler::BackButtonPressed);
}
