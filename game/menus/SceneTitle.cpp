/*
 * Sets the window title from the scene name and the translated term, and again whenever the
 * localization revision changes.
 */
#include "game/menus/SceneTitle.h"

#include "engine/platform/AppInfo.h"
#include "engine/scene/Engine.h"
#include "engine/services/Localization.h"

using namespace eng;

void SceneTitle::Start() { Update(); }

void SceneTitle::Update() {
    // Comparing revisions spares the translation and the title call in frames where nothing
    // changed.
    if (revision_ == Localization::Revision()) return;
    revision_ = Localization::Revision();
    AppInfo::SetSceneTitle(Engine::Current().sceneName(), Localization::Translate(title));
}

ENG_REGISTER(SceneTitle)
void SceneTitle::Bind(ClassBuilder<SceneTitle>& c) { c.field("title", &SceneTitle::title); }
