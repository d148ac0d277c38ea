/*
 * Switches directly to the scene TakeSceneToLoad returns, because LoadLevel would only lead to
 * another loading scene.
 */
#include "game/menus/TOLVInGameLoading.h"

#include "engine/scene/GameObject.h"
#include "game/menus/LoadSceneOnStart.h"
#include "game/menus/TOLVApplication.h"

using namespace eng;

void TOLVInGameLoading::Start() { TOLVApplication::SwitchDirectly(LoadSceneOnStart::TakeSceneToLoad("MainMenu")); }

ENG_REGISTER(TOLVInGameLoading)
void TOLVInGameLoading::Bind(ClassBuilder<TOLVInGameLoading>&) {}
