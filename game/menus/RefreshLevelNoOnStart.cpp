#include "game/menus/RefreshLevelNoOnStart.h"

#include "engine/scene/GameObject.h"
#include "engine/services/Localization.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

// The label counts from 1 as players do; the stored level counts from 0. The prefix is a term.
void RefreshLevelNoOnStart::Start() {
    Label = gameObject().GetComponent<Text>();
    if (Text* t = Label.get()) t->text = Localization::Translate(LevelPrefix) + std::to_string(PrefKeys::SelectedLevel.Get() + 1);
}

ENG_REGISTER(RefreshLevelNoOnStart)
void RefreshLevelNoOnStart::Bind(ClassBuilder<RefreshLevelNoOnStart>& c) {
    c.field("LevelPrefix", &RefreshLevelNoOnStart::LevelPrefix).field("Label", &RefreshLevelNoOnStart::Label);
}
