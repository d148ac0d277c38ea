/*
 * Waits for the opening animation, then switches scenes without the loading scene.
 */
#include "game/menus/TOLVStartLoading.h"

#include "engine/scene/GameObject.h"
#include "game/menus/TOLVApplication.h"

using namespace eng;

// The default AnimationTime of 1 gives a wait of 1.2. The string must match the op registered in
// Bind.
void TOLVStartLoading::Start() { Invoke("StartLoading", AnimationTime + 0.2f); }

void TOLVStartLoading::StartLoading() { TOLVApplication::SwitchDirectly(SceneToLoad); }

ENG_REGISTER(TOLVStartLoading)
void TOLVStartLoading::Bind(ClassBuilder<TOLVStartLoading>& c) {
    c.field("SceneToLoad", &TOLVStartLoading::SceneToLoad)
        .field("AnimationTime", &TOLVStartLoading::AnimationTime)
        .op("StartLoading", &TOLVStartLoading::StartLoading);
}
